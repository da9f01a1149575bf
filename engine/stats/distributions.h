#pragma once
// The fifteen probability-distribution builtins on plain doubles.
//
// Each function takes its arguments in the order the user writes them. No
// argument is checked against its range: σ <= 0, p outside [0, 1], negative
// counts and the like give whatever the formulas give.
#include <string_view>

#include "engine/core/function_id.h"

namespace vellmark {

double NormalPdf(double x, double mu, double sigma);
double NormalCdf(double lower, double upper, double mu, double sigma);
double InverseNormal(double p);
double StudentTPdf(double x, double nu);
double StudentTCdf(double lower, double upper, double nu);
double ChiSquarePdf(double x, double k);
double ChiSquareCdf(double lower, double upper, double k);
double FPdf(double x, double d1, double d2);
double FCdf(double lower, double upper, double d1, double d2);
double BinomialPdf(double n, double p, double x);
double BinomialCdf(double n, double p, double x);
double PoissonPdf(double lambda, double x);
double PoissonCdf(double lambda, double x);
double GeoPdf(double p, double x);
double GeoCdf(double p, double x);

// Most arguments any distribution builtin takes.
inline constexpr int kMaxDistributionArguments = 4;

// One row of the distribution table: the builtin, the exact number of
// arguments it accepts, its usage text, and its function taking the arguments
// in the order the user writes them.
struct DistributionBuiltin {
    FunctionId id;
    int argumentCount;
    std::u16string_view usage;
    double (*evaluate)(const double* arguments);
};

// The table row of a distribution builtin, or nullptr for any other id.
const DistributionBuiltin* FindDistributionBuiltin(FunctionId id);

// True for the ids of the distribution builtins (NormalPdf … GeoCdf).
bool IsDistributionBuiltin(FunctionId id);

// Evaluates distribution builtin `id` on `count` values given last argument
// first (the order they come off the value stack). False when `id` is not a
// distribution or `count` is not the builtin's exact argument count; the
// caller then reports the usage text.
bool evaluateDistribution(FunctionId id, const double* values, int count, double& result);

// The usage text of a distribution builtin; empty for any other id.
std::u16string_view DistributionUsage(FunctionId id);

}  // namespace vellmark
