/*
 * Finds the usage text for a builtin id, asking the distribution table first and then searching a
 * local table row by row. Both sources hand over their text as a new string, so callers own what
 * they get.
 */
#include "engine/eval/builtin_usage.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/symbols.h"
#include "engine/stats/distributions.h"

namespace vellmark {
namespace {

// The text is only a view, so what it points to must have static storage, as the literals and
// kIntegrateUsage do.
struct UsageRow {
    FunctionId id;
    std::u16string_view text;
};

// `text` with every '#' replaced by the integral sign of the calculator's fonts.
template <std::size_t N>
constexpr std::array<char16_t, N> WithIntegralSign(const char16_t (&text)[N]) {
    // N counts the terminating zero, which is copied along with the rest; the Integrate row
    // therefore subtracts 1 from the size to keep it out of the view.
    std::array<char16_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = text[i] == u'#' ? sym::integralSign : text[i];
    return out;
}

// A named constant rather than a temporary, because the Integrate row keeps a pointer into this
// array.
constexpr auto kIntegrateUsage = WithIntegralSign(u"#(expression, x) or #(expression, x, a, b)");

// Usage texts of the builtins other than the distributions, whose texts live
// with their table. Two-line texts are separated by a line feed.
constexpr UsageRow kUsage[] = {
    {fn::Sum, u"Sum(expression, x, min, max)"},
    {fn::Product, u"Product(expression, x, min, max)"},
    {fn::D, u"D(expression, x)\nD(expression, x, n)"},
    {fn::Integrate, {kIntegrateUsage.data(), kIntegrateUsage.size() - 1}},
    {fn::Limit, u"Limit(f, x, a)\nLimit(f, x, a, direction from -1, 0, or 1)"},
    {fn::Series, u"Series(expression, x, x0, n)"},
    {fn::Solve, u"Solve(expression=value, x)"},
    {fn::angle, u"angle(degrees, minutes, seconds)"},
    {fn::QR, u"QR(matrix)"},
    {fn::Dot, u"Dot(list, list) or Dot(matrix, matrix)"},
    {fn::Divergence, u"Divergence(expression)\nDivergence(expression, variable list)"},
    {fn::Laplacian, u"Laplacian(expression)\nLaplacian(expression, variable list)"},
    {fn::Cross, u"Cross(list, list)"},
    {fn::VectorNorm, u"VectorNorm(list, integer)"},
    {fn::Duf, u"Duf(f, variable list, point, direction)"},
    {fn::PolyDivide, u"PolyDivide(numerator, denominator)"},
    {fn::MatrixPower, u"MatrixPower(matrix, n)"},
    {fn::VarStats, u"VarStats(list)\nVarStats(list1, list2)"},
};

}  // namespace

std::u16string BuiltinUsage(FunctionId id) {
    if (IsDistributionBuiltin(id)) return std::u16string(DistributionUsage(id));
    for (const UsageRow& row : kUsage) {
        if (row.id == id) return std::u16string(row.text);
    }
    // An id found in neither table gives an empty string, which is not treated as an error.
    return {};
}

}  // namespace vellmark
