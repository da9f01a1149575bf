// The tables of antiderivatives: functions of their argument, their squares
// and cubes, and the reduction formulas of higher powers. Each row is the
// identity it states, built in the grouping shown.
//
// The formulas are those of radian arguments. In degree and grad mode a
// circular function reads u as the radian angle w = K·u, so an antiderivative
// G(w) with respect to w becomes G/K, and a bare w inside it is K·u; an
// inverse circular function gives its angle in the unit, so asin_rad(v) is
// K·asin(v). AngleUnit supplies both conversions, and both are the identity
// in radian mode.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/algebra/polynomial.h"
#include "engine/algebra/sum_terms.h"
#include "engine/calculus/angle_unit.h"
#include "engine/calculus/integrate.h"
#include "engine/calculus/integrate_build.h"
#include "engine/core/work_budget.h"

namespace vellmark {
namespace {

using namespace integration;

ExprNode Ln(const ExprNode& u) {
    return Call(fn::ln, u);
}

// u/2, the half argument of several rows.
ExprNode HalfOf(const ExprNode& u) {
    return u / Number(2.0);
}

// -(u·u) + 1
ExprNode OneMinusSquare(const ExprNode& u) {
    return -(u * u) + Number(1.0);
}

// ln(u·(sqrt((u^2 + s)/u^2) + 1)), the logarithm of the inverse secant and
// cosecant rows (s = -1) and of the inverse hyperbolic cosecant (s = +1).
ExprNode InverseSecantLog(const ExprNode& u, double s) {
    const ExprNode square = PowerOf(u, 2.0);
    return Ln(u * (SquareRoot((square + Number(s)) / square) + Number(1.0)));
}

using TableRule = ExprNode (*)(const ExprNode& u, const AngleUnit& unit);

struct TableRow {
    FunctionId id;
    TableRule rule;
};

template <std::size_t N>
const TableRow* FindRow(const std::array<TableRow, N>& table, FunctionId id) {
    for (const TableRow& row : table) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// ∫ f(u) du. Circular functions and their inverses are divided by the unit.
const std::array<TableRow, 23> kAntiderivatives{{
    // ∫ sin u = -cos u
    {fn::sin, [](const ExprNode& u, const AngleUnit& a) { return a.perRadian(-Call(fn::cos, u)); }},
    // ∫ cos u = sin u
    {fn::cos, [](const ExprNode& u, const AngleUnit& a) { return a.perRadian(Call(fn::sin, u)); }},
    // ∫ tan u = -ln(cos u)
    {fn::tan,
     [](const ExprNode& u, const AngleUnit& a) { return a.perRadian(-Ln(Call(fn::cos, u))); }},
    // ∫ asin u = asin(u)·u + sqrt(1 - u^2)
    {fn::asin,
     [](const ExprNode& u, const AngleUnit& a) {
         return a.perRadian(a.toRadians(Call(fn::asin, u)) * u + SquareRoot(OneMinusSquare(u)));
     }},
    // ∫ acos u = acos(u)·u - sqrt(1 - u^2)
    {fn::acos,
     [](const ExprNode& u, const AngleUnit& a) {
         return a.perRadian(a.toRadians(Call(fn::acos, u)) * u - SquareRoot(OneMinusSquare(u)));
     }},
    // ∫ atan u = atan(u)·u - ln(u^2 + 1)/2
    {fn::atan,
     [](const ExprNode& u, const AngleUnit& a) {
         return a.perRadian(a.toRadians(Call(fn::atan, u)) * u -
                            Ln(u * u + Number(1.0)) * Ratio(1.0, 2.0));
     }},
    // ∫ csc u = ln(sin(u/2)) - ln(cos(u/2))
    {fn::csc,
     [](const ExprNode& u, const AngleUnit& a) {
         return a.perRadian(Ln(Call(fn::sin, HalfOf(u))) - Ln(Call(fn::cos, HalfOf(u))));
     }},
    // ∫ sec u = ln|sec u + tan u|
    {fn::sec,
     [](const ExprNode& u, const AngleUnit& a) {
         return a.perRadian(Ln(Call(fn::abs, Call(fn::sec, u) + Call(fn::tan, u))));
     }},
    // ∫ cot u = ln(sin u)
    {fn::cot,
     [](const ExprNode& u, const AngleUnit& a) { return a.perRadian(Ln(Call(fn::sin, u))); }},
    // ∫ acsc u = u·acsc(u) + ln(u·(sqrt((u^2 - 1)/u^2) + 1))
    {fn::acsc,
     [](const ExprNode& u, const AngleUnit& a) {
         return a.perRadian(u * a.toRadians(Call(fn::acsc, u)) + InverseSecantLog(u, -1.0));
     }},
    // ∫ asec u = u·asec(u) - ln(u·(sqrt((u^2 - 1)/u^2) + 1))
    {fn::asec,
     [](const ExprNode& u, const AngleUnit& a) {
         return a.perRadian(u * a.toRadians(Call(fn::asec, u)) - InverseSecantLog(u, -1.0));
     }},
    // ∫ acot u = u·acot(u) + ln(u^2 + 1)/2
    {fn::acot,
     [](const ExprNode& u, const AngleUnit& a) {
         return a.perRadian(u * a.toRadians(Call(fn::acot, u)) +
                            Ln(PowerOf(u, 2.0) + Number(1.0)) * Ratio(1.0, 2.0));
     }},
    // ∫ cosh u = sinh u
    {fn::cosh, [](const ExprNode& u, const AngleUnit&) { return Call(fn::sinh, u); }},
    // ∫ sinh u = cosh u
    {fn::sinh, [](const ExprNode& u, const AngleUnit&) { return Call(fn::cosh, u); }},
    // ∫ tanh u = ln(cosh u)
    {fn::tanh, [](const ExprNode& u, const AngleUnit&) { return Ln(Call(fn::cosh, u)); }},
    // ∫ csch u = -ln(cosh(u/2)) + ln(sinh(u/2))
    {fn::csch,
     [](const ExprNode& u, const AngleUnit&) {
         return -Ln(Call(fn::cosh, HalfOf(u))) + Ln(Call(fn::sinh, HalfOf(u)));
     }},
    // ∫ sech u = 2·atan(tanh(u/2))
    {fn::sech,
     [](const ExprNode& u, const AngleUnit& a) {
         return a.toRadians(Call(fn::atan, Call(fn::tanh, HalfOf(u)))) * Number(2.0);
     }},
    // ∫ coth u = ln(sinh u)
    {fn::coth, [](const ExprNode& u, const AngleUnit&) { return Ln(Call(fn::sinh, u)); }},
    // ∫ asech u = u·asech(u) - atan(u·sqrt((1 - u)/(1 + u))/(u - 1))
    {fn::asech,
     [](const ExprNode& u, const AngleUnit& a) {
         const ExprNode root = SquareRoot((-u + Number(1.0)) / (u + Number(1.0)));
         return u * Call(fn::asech, u) - a.toRadians(Call(fn::atan, u * root / (u - Number(1.0))));
     }},
    // ∫ acsch u = u·acsch(u) + ln(u·(sqrt((u^2 + 1)/u^2) + 1))
    {fn::acsch, [](const ExprNode& u,
                   const AngleUnit&) { return u * Call(fn::acsch, u) + InverseSecantLog(u, 1.0); }},
    // ∫ acoth u = u·acoth(u) + ln(u^2 - 1)/2
    {fn::acoth,
     [](const ExprNode& u, const AngleUnit&) {
         return u * Call(fn::acoth, u) + Ln(PowerOf(u, 2.0) - Number(1.0)) * Ratio(1.0, 2.0);
     }},
    // ∫ ln u = -u + u·ln(u)
    {fn::ln, [](const ExprNode& u, const AngleUnit&) { return -u + u * Ln(u); }},
    // ∫ exp u = exp u
    {fn::exp, [](const ExprNode& u, const AngleUnit&) { return Call(fn::exp, u); }},
}};

// The powers below are all of circular functions: each row is G(w) with
// respect to the radian angle w (bare w written a.toRadians(u)), and the
// caller divides by the unit.

// ∫ f(w)^2 dw.
const std::array<TableRow, 6> kSquares{{
    // ∫ sin^2 = w/2 - sin(2u)/4
    {fn::sin,
     [](const ExprNode& u, const AngleUnit& a) {
         return a.toRadians(u) / Number(2.0) - Call(fn::sin, u * Number(2.0)) / Number(4.0);
     }},
    // ∫ cos^2 = w/2 + sin(2u)/4
    {fn::cos,
     [](const ExprNode& u, const AngleUnit& a) {
         return a.toRadians(u) / Number(2.0) + Call(fn::sin, u * Number(2.0)) / Number(4.0);
     }},
    // ∫ tan^2 = -w + tan u
    {fn::tan,
     [](const ExprNode& u, const AngleUnit& a) { return -a.toRadians(u) + Call(fn::tan, u); }},
    // ∫ csc^2 = -cot u
    {fn::csc, [](const ExprNode& u, const AngleUnit&) { return -Call(fn::cot, u); }},
    // ∫ sec^2 = tan u
    {fn::sec, [](const ExprNode& u, const AngleUnit&) { return Call(fn::tan, u); }},
    // ∫ cot^2 = -cot u - w
    {fn::cot,
     [](const ExprNode& u, const AngleUnit& a) { return -Call(fn::cot, u) - a.toRadians(u); }},
}};

// ∫ f(w)^3 dw.
const std::array<TableRow, 6> kCubes{{
    // ∫ sin^3 = -cos u·(sin^2 u + 2)/3
    {fn::sin,
     [](const ExprNode& u, const AngleUnit&) {
         return (Call(fn::cos, u) * (PowerOf(Call(fn::sin, u), 2.0) + Number(2.0))) *
                Ratio(-1.0, 3.0);
     }},
    // ∫ cos^3 = sin u·(cos^2 u + 2)/3
    {fn::cos,
     [](const ExprNode& u, const AngleUnit&) {
         return (Call(fn::sin, u) * (PowerOf(Call(fn::cos, u), 2.0) + Number(2.0))) *
                Ratio(1.0, 3.0);
     }},
    // ∫ tan^3 = tan^2 u/2 + ln(cos u)
    {fn::tan,
     [](const ExprNode& u, const AngleUnit&) {
         return PowerOf(Call(fn::tan, u), 2.0) * Ratio(1.0, 2.0) + Ln(Call(fn::cos, u));
     }},
    // ∫ sec^3 = sec u·tan u/2 + ln|sec u + tan u|/2
    {fn::sec,
     [](const ExprNode& u, const AngleUnit&) {
         return (Call(fn::sec, u) * Call(fn::tan, u)) * Ratio(1.0, 2.0) +
                Ln(Call(fn::abs, Call(fn::sec, u) + Call(fn::tan, u))) * Ratio(1.0, 2.0);
     }},
    // ∫ csc^3 = -csc u·cot u/2 + (ln(sin(u/2)) - ln(cos(u/2)))/2
    {fn::csc,
     [](const ExprNode& u, const AngleUnit&) {
         return (Call(fn::csc, u) * Call(fn::cot, u)) * Ratio(-1.0, 2.0) +
                (Ln(Call(fn::sin, HalfOf(u))) - Ln(Call(fn::cos, HalfOf(u)))) * Ratio(1.0, 2.0);
     }},
    // ∫ cot^3 = -cot^2 u/2 - ln(sin u)
    {fn::cot,
     [](const ExprNode& u, const AngleUnit&) {
         return PowerOf(Call(fn::cot, u), 2.0) * Ratio(-1.0, 2.0) - Ln(Call(fn::sin, u));
     }},
}};

// ∫ f(w)^n dw = lead(n) + ratio(n)·∫ f(w)^(n-2) dw, for n > 3.
struct ReductionRow {
    FunctionId id;
    ExprNode (*lead)(const ExprNode& u, double n);
    Number (*ratio)(double n);
};

const std::array<ReductionRow, 6> kReductions{{
    // ∫ sin^n = -cos u·sin^(n-1) u/n + (n-1)/n·∫ sin^(n-2)
    {fn::sin,
     [](const ExprNode& u, double n) {
         return (Call(fn::cos, u) * PowerOf(Call(fn::sin, u), n - 1.0)) * Ratio(-1.0, n);
     },
     [](double n) { return Ratio(n - 1.0, n); }},
    // ∫ cos^n = sin u·cos^(n-1) u/n + (n-1)/n·∫ cos^(n-2)
    {fn::cos,
     [](const ExprNode& u, double n) {
         return (Call(fn::sin, u) * PowerOf(Call(fn::cos, u), n - 1.0)) * Ratio(1.0, n);
     },
     [](double n) { return Ratio(n - 1.0, n); }},
    // ∫ tan^n = tan^(n-1) u/(n-1) - ∫ tan^(n-2)
    {fn::tan,
     [](const ExprNode& u, double n) {
         return PowerOf(Call(fn::tan, u), n - 1.0) * Ratio(1.0, n - 1.0);
     },
     [](double) { return Number(-1.0); }},
    // ∫ csc^n = -cot u·csc^(n-2) u/(n-1) + (n-2)/(n-1)·∫ csc^(n-2)
    {fn::csc,
     [](const ExprNode& u, double n) {
         return (Call(fn::cot, u) * PowerOf(Call(fn::csc, u), n - 2.0)) * Ratio(-1.0, n - 1.0);
     },
     [](double n) { return Ratio(n - 2.0, n - 1.0); }},
    // ∫ sec^n = tan u·sec^(n-2) u/(n-1) + (n-2)/(n-1)·∫ sec^(n-2)
    {fn::sec,
     [](const ExprNode& u, double n) {
         return (Call(fn::tan, u) * PowerOf(Call(fn::sec, u), n - 2.0)) * Ratio(1.0, n - 1.0);
     },
     [](double n) { return Ratio(n - 2.0, n - 1.0); }},
    // ∫ cot^n = -cot^(n-1) u/(n-1) - ∫ cot^(n-2)
    {fn::cot,
     [](const ExprNode& u, double n) {
         return PowerOf(Call(fn::cot, u), n - 1.0) * Ratio(-1.0, n - 1.0);
     },
     [](double) { return Number(-1.0); }},
}};

// Table row g(u) of a circular power, divided by the unit and by the slope t.
std::optional<ExprNode> CircularPowerRow(const TableRow* row, const ExprNode& u, const ExprNode& t,
                                         const AngleUnit& unit) {
    if (!row) return std::nullopt;
    return unit.perRadian(row->rule(u, unit)) / t;
}

}  // namespace

std::optional<ExprNode> FunctionAntiderivative(FunctionId id, const ExprNode& u) {
    const TableRow* row = FindRow(kAntiderivatives, id);
    if (!row) return std::nullopt;
    return row->rule(u, AngleUnit());
}

std::optional<ExprNode> FunctionPowerIntegral(FunctionId id, int n, const ExprNode& u,
                                              const std::u16string& x) {
    const std::optional<LinearPartsResult> linear = LinearIn(u, x);
    if (!linear || n < 1) return std::nullopt;
    const ExprNode& t = linear->slope;
    const AngleUnit unit;
    if (n == 1) {
        std::optional<ExprNode> f = FunctionAntiderivative(id, u);
        if (!f) return std::nullopt;
        return Expand(*f / t);
    }
    if (n == 2) {
        std::optional<ExprNode> f = CircularPowerRow(FindRow(kSquares, id), u, t, unit);
        if (f) ExpandInPlace(*f);
        return f;
    }
    const ReductionRow* reduction = nullptr;
    for (const ReductionRow& row : kReductions) {
        if (row.id == id) reduction = &row;
    }
    // From the square or the cube upwards: I(k) = lead(k)/t + ratio(k)·I(k-2),
    // expanded at each step.
    const int start = n % 2 == 0 ? 2 : 3;
    std::optional<ExprNode> integral =
        CircularPowerRow(FindRow(start == 2 ? kSquares : kCubes, id), u, t, unit);
    if (!integral || (n > 3 && !reduction)) return std::nullopt;
    if (start == 2) ExpandInPlace(*integral);
    for (std::int64_t k = start + 2; k <= n; k += 2) {
        // Each step rebuilds and expands the whole sum so far.
        if (!spendWork(16 * static_cast<std::int64_t>(TreeSize(*integral)))) return std::nullopt;
        const double kk = static_cast<double>(k);
        *integral =
            Expand(unit.perRadian(reduction->lead(u, kk)) / t + *integral * reduction->ratio(kk));
    }
    return integral;
}

}  // namespace vellmark
