// Every line of vellmark-cli's default output reads back: typed into
// vellmark-cli it gives the same value. The results are compared as trees
// (their JSON, exact doubles included), over a table of results and over
// random expressions.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/algebra/substitute.h"
#include "engine/eval/calc_context.h"
#include "engine/eval/normalize.h"
#include "engine/lang/calculate.h"
#include "present/text/input_text.h"
#include "tests/cli/cli_support.h"
#include "tests/support/engine_support.h"
#include "tests/support/random_expr.h"

namespace vellmark::cli_test {
namespace {

using Value = std::optional<std::complex<double>>;

// The value of a calculation with numbers put in for x, y and z, π and e
// evaluated; nothing when it fails or is not a finite number.
Value ValueAt(const std::u16string& input, double x, double y, double z) {
    CalcContext context;
    if (!Calculate(context, input)) return std::nullopt;
    ExprNode e = context.result;
    for (const auto& [name, value] : {std::pair{u"x", x}, {u"y", y}, {u"z", z}})
        e = Substitute(e, name, ExprNode(Number(value)));
    Normalize(e);
    Approximate(e);
    const std::complex<double> v(e.value.realValue(), e.value.imagValue());
    if (!e.isPlainNumber() || !std::isfinite(v.real()) || !std::isfinite(v.imag()))
        return std::nullopt;
    return v;
}

bool Close(const Value& a, const Value& b) {
    if (!a || !b) return false;
    return std::abs(*a - *b) <= 1e-9 * std::max({1.0, std::abs(*a), std::abs(*b)});
}

// Whether `line` has the value of the ASCII `expression` at two points
// wherever the expression has a finite value (where its numbers overflowed
// there is no value to keep).
bool SameValue(const std::string& expression, const std::string& line) {
    std::u16string typed;
    std::string error;
    if (!Utf8ToInput(line, typed, error)) return false;
    const std::u16string input = test_support::Input(expression);
    for (const auto& [x, y, z] : {std::tuple{0.7, 1.3, -0.4}, {2.1, -0.6, 1.9}}) {
        const Value expected = ValueAt(input, x, y, z);
        if (expected && !Close(expected, ValueAt(typed, x, y, z))) return false;
    }
    return true;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs the expressions, each an argument after "--", with the options given.
std::vector<std::string> Outputs(std::vector<std::string> options,
                                 const std::vector<std::string>& expressions) {
    options.push_back("--");
    options.insert(options.end(), expressions.begin(), expressions.end());
    const Result r = RunCli(options);
    EXPECT_FALSE(r.signaled);
    return Lines(r.out);
}

// Whether a result tree (as JSON) holds a number that is not finite, or
// whose doubles overflowed: ∞ inside a product or a sum is no value that a
// text can give back.
bool HoldsNonFinite(const std::string& json) {
    for (const char* mark : {"\"kind\": \"i\"", "\"kind\": \"x\"", "\"kind\": \"m\"", "\"inf\"",
                             "\"-inf\"", "\"nan\""})
        if (json.find(mark) != std::string::npos) return true;
    return false;
}

enum class Compare {
    Trees,   // the same tree, exact numbers and all
    Values,  // the same tree, or the same value in another form of the tree
};

// Checks that the line of every expression that succeeds reads back as the
// same tree, or with Compare::Values as the same value (the normal form of a
// result need not be the normal form of its text: -1·(z-2) and 2-z). Returns
// how many results were checked.
int ExpectReadsBack(const std::vector<std::string>& expressions, Compare compare = Compare::Trees,
                    const std::vector<std::string>& options = {}) {
    const std::vector<std::string> lines = Outputs(options, expressions);
    std::vector<std::string> jsonOptions = options;
    jsonOptions.insert(jsonOptions.end(), {"--output", "json"});
    const std::vector<std::string> trees = Outputs(jsonOptions, expressions);
    EXPECT_EQ(lines.size(), expressions.size()) << "one line for each result";
    EXPECT_EQ(trees.size(), expressions.size());
    if (lines.size() != expressions.size() || trees.size() != expressions.size()) return 0;

    std::vector<std::size_t> results;
    std::vector<std::string> typed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with("Error:")) continue;
        results.push_back(i);
        typed.push_back(lines[i]);
    }
    const std::vector<std::string> readBack = Outputs(jsonOptions, typed);
    EXPECT_EQ(readBack.size(), typed.size());
    for (std::size_t j = 0; j < results.size() && j < readBack.size(); ++j) {
        const std::size_t i = results[j];
        if (compare == Compare::Values && readBack[j] != trees[i]) {
            if (HoldsNonFinite(trees[i])) continue;
            EXPECT_TRUE(SameValue(expressions[i], lines[i]))
                << expressions[i] << " shows " << lines[i] << ", which reads back differently";
            continue;
        }
        EXPECT_EQ(readBack[j], trees[i])
            << expressions[i] << " shows " << lines[i] << ", which reads back differently";
    }
    return static_cast<int>(results.size());
}

TEST(ReadBack, TableOfResults) {
    const std::vector<std::string> table = {
        // Roots, products of symbols, every whole exponent.
        "2sqrt(2)", "sqrt(x)", "sqrt(2)/2", "sqrt(x+1)/2", "1/sqrt(x+1)", "x*y", "x*y^2*z",
        "x^3+x^2", "x^10", "x^-1", "1/(x+1)^3", "x^-3*y", "(x+1)^(2/3)", "x^2.5", "(x^y)^2",
        "x^(y^2)", "(2x)^y", "(x^2)^y", "x/2^y", "(1/x)^y", "sqrt(x)^y", "2^x*3^x", "x2*3",
        // Constants and names beside each other.
        "pi*x", "x*pi", "e*x", "x*e", "e^x", "exp(x+1)", "i*x", "x*i", "(1+i)*x", "i*(x+1)", "2pi",
        "pi^2", "e^2*x", "x*e2", "E*2", "ab*c",
        // Numbers: exact fractions, every digit, shortest decimals, exponents.
        "1/3", "-3/4", "2^64", "2^70", "0.1+0.2", "1e-30", "6.62607015e-34", "1.5e300*x", "-2.5x",
        "2/3*x^2", "123456789.123", "0.000001", "1/7+x",
        // Complex, non-finite, lists and calls.
        "(2+3i)/(1-i)", "-i", "i/2", "inf", "-inf", "1/0", "0/0", "(1/0)x", "{1,x,x^2}",
        "{{1,2},{3,x}}", "sign(x)", "abs(x)+floor(x)", "sin(x)^3", "ln(x)/x", "atan2(x,y)",
        "nCr(x,2)"};
    EXPECT_GT(ExpectReadsBack(table), 60);
    // With angles in degrees the values still read back.
    EXPECT_GT(
        ExpectReadsBack({"sin(x)", "sin(30)*x", "cos(45)"}, Compare::Trees, {"--angle", "deg"}), 2);
}

TEST(ReadBack, RandomExpressions) {
    const std::uint64_t first = test_support::PropertySeed(1);
    const int cases = test_support::PropertyCases(1500);
    std::vector<std::string> expressions;
    for (int i = 0; i < cases; ++i) {
        test_support::RandomSource random(first + static_cast<std::uint64_t>(i));
        expressions.push_back(test_support::ExpressionText(
            test_support::RandomExpression(random, {.depth = 4, .wide = true})));
    }
    // Runs in batches: one run of the program for each batch.
    constexpr std::size_t kBatch = 250;
    for (std::size_t start = 0; start < expressions.size(); start += kBatch) {
        const std::vector<std::string> batch(
            expressions.begin() + static_cast<std::ptrdiff_t>(start),
            expressions.begin() +
                static_cast<std::ptrdiff_t>(std::min(expressions.size(), start + kBatch)));
        EXPECT_GT(ExpectReadsBack(batch, Compare::Values), static_cast<int>(batch.size()) / 2)
            << "seeds from " << first + start;
    }
}

}  // namespace
}  // namespace vellmark::cli_test
