// Properties of the normal form over random expressions: equal expressions
// give equal trees whatever order their operands are typed in, normalising a
// normal form changes nothing, and an expression minus itself is 0 and
// divided by itself is 1. Each case prints its seed when it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/work_budget.h"
#include "tests/support/engine_support.h"
#include "tests/support/random_expr.h"

namespace vellmark {
namespace {

using namespace test_support;

constexpr std::uint64_t kFirstSeed = 1;
constexpr int kDefaultCases = 5000;
constexpr RandomShape kShape{3, true, true};

struct Case {
    std::string text;
    std::string shuffledText;
};

Case MakeCase(std::uint64_t seed) {
    RandomSource random(seed);
    const RandomExpr e = RandomExpression(random, kShape);
    return {ExpressionText(e), ExpressionText(Shuffled(e, random))};
}

// A finite number with finite parts (an overflowed decimal can hold an
// infinite or NaN part).
bool FiniteNumber(const Number& n) {
    return n.isFinite() && std::isfinite(n.reNum()) && std::isfinite(n.imNum());
}

// No list or interval anywhere in the tree (cos(∞) is the interval [-1, 1],
// and arithmetic with intervals keeps the order it was done in).
bool HoldsNoList(const ExprNode& node) {
    if (node.isList()) return false;
    for (const ExprNode& child : node.children)
        if (!HoldsNoList(child)) return false;
    return true;
}

// A finite value: no list or interval and no infinite or undefined number
// anywhere in the tree. e - e and e / e are only 0 and 1 for such an e.
bool HasFiniteValue(const ExprNode& node) {
    if (node.isList() || !FiniteNumber(node.value)) return false;
    for (const Monomial& m : node.monomials)
        if (!FiniteNumber(m.coefficient) || !FiniteNumber(m.exponent)) return false;
    for (const ExprNode& child : node.children)
        if (!HasFiniteValue(child)) return false;
    return true;
}

// The largest magnitude of a decimal anywhere in the tree (0 when none):
// the scale of the rounding errors its arithmetic may leave. Beyond 2^53 the
// doubles hold whole numbers only, rounded ones.
double DecimalScale(const ExprNode& node) {
    constexpr double kExactLimit = 9007199254740992.0;
    double scale = 0.0;
    auto look = [&scale](const Number& n) {
        if (!n.isFinite()) return;
        const double magnitude = std::max(std::abs(n.realValue()), std::abs(n.imagValue()));
        if (n.isInexact() || magnitude >= kExactLimit) scale = std::max(scale, magnitude);
    };
    look(node.value);
    for (const Monomial& m : node.monomials) {
        look(m.coefficient);
        look(m.exponent);
    }
    for (const ExprNode& child : node.children) scale = std::max(scale, DecimalScale(child));
    return scale;
}

// Field by field equal, a NaN to a NaN as well.
bool SameNumber(const Number& a, const Number& b) {
    auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return a.kind() == b.kind() && same(a.reNum(), b.reNum()) && same(a.reDen(), b.reDen()) &&
           same(a.imNum(), b.imNum()) && same(a.imDen(), b.imDen());
}

// The same tree, its numbers compared by SameNumber.
bool SameTree(const ExprNode& a, const ExprNode& b) {
    if (a.kind != b.kind || !SameNumber(a.value, b.value) ||
        a.monomials.size() != b.monomials.size() || a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.monomials.size(); ++i) {
        const Monomial& m = a.monomials[i];
        const Monomial& n = b.monomials[i];
        if (m.name != n.name || !SameNumber(m.coefficient, n.coefficient) ||
            !SameNumber(m.exponent, n.exponent))
            return false;
    }
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!SameTree(a.children[i], b.children[i])) return false;
    return true;
}

// The plain number `expected`, or a decimal that differs from it by the
// rounding of decimals of magnitude `scale`.
bool IsNumberUpToRounding(const ExprNode& node, double expected, double scale) {
    if (!node.isPlainNumber()) return false;
    if (node.value == Number(expected)) return true;
    return node.value.isInexact() && node.value.isReal() &&
           std::abs(node.value.realValue() - expected) <= 1e-12 * (1.0 + scale);
}

// Runs `check` on the cases of the seeds from VELLMARK_PROPERTY_SEED (or 1)
// on; `check` returns whether the case applied. Stops at the first failure
// with its seed and text, and fails when too few cases applied for the
// property to mean something.
template <class Check>
void ForEachCase(Check check) {
    const std::uint64_t first = PropertySeed(kFirstSeed);
    const int cases = PropertyCases(kDefaultCases);
    int applied = 0;
    for (int i = 0; i < cases; ++i) {
        const std::uint64_t seed = first + static_cast<std::uint64_t>(i);
        const Case c = MakeCase(seed);
        if (check(c)) ++applied;
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "seed " << seed << ": " << c.text << "  shuffled: " << c.shuffledText;
            return;
        }
    }
    EXPECT_GE(applied, cases / 2) << "most cases should apply";
}

// Exact values only: decimal arithmetic taken in another order need not give
// the same last bits, nor the same choice between decimal and exact
// ((7/2)·(6/5)·1.5 is the decimal 6.3, 1.5·(6/5)·(7/2) the fraction 63/10).
// No rule for a decimal meeting a fraction can make that choice independent
// of the order, because a Number cannot tell the decimal 3.0 from the integer
// 3: were a decimal times a fraction always decimal, 1.5·2·(1/7) would still
// be the fraction 3/7 and 2·(1/7)·1.5 the decimal 0.428….
TEST(NormalFormProperty, ShuffledOperandsGiveTheSameTree) {
    ForEachCase([](const Case& c) {
        const std::optional<ExprNode> a = Calculated(c.text);
        const std::optional<ExprNode> b = Calculated(c.shuffledText);
        EXPECT_EQ(a.has_value(), b.has_value());
        if (!a || !b || !HoldsNoList(*a) || !HoldsNoList(*b) || DecimalScale(*a) > 0.0 ||
            DecimalScale(*b) > 0.0)
            return false;
        EXPECT_TRUE(SameTree(*a, *b)) << Text(*a) << "  vs  " << Text(*b);
        return true;
    });
}

TEST(NormalFormProperty, NormalisingANormalFormChangesNothing) {
    ForEachCase([](const Case& c) {
        const std::optional<ExprNode> a = Calculated(c.text);
        if (!a) return false;
        ExprNode again = *a;
        WorkBudgetScope budget;
        Normalize(again);
        EXPECT_TRUE(SameTree(*a, again)) << Text(*a) << "  became  " << Text(again);
        return true;
    });
}

// The text of e op e.
std::string Itself(const Case& c, const char* op) {
    return "(" + c.text + ")" + op + "(" + c.text + ")";
}

TEST(NormalFormProperty, ExpressionMinusItselfIsZero) {
    ForEachCase([](const Case& c) {
        const std::optional<ExprNode> a = Calculated(c.text);
        if (!a || !HasFiniteValue(*a)) return false;
        const std::optional<ExprNode> d = Calculated(Itself(c, "-"));
        EXPECT_TRUE(d.has_value());
        if (d) {
            EXPECT_TRUE(d->isPlainNumber() && d->value.isZero()) << Text(*d);
        }
        return true;
    });
}

TEST(NormalFormProperty, ExpressionDividedByItselfIsOne) {
    ForEachCase([](const Case& c) {
        const std::optional<ExprNode> a = Calculated(c.text);
        if (!a || !HasFiniteValue(*a) || (a->isPlainNumber() && a->value.isZero())) return false;
        const std::optional<ExprNode> q = Calculated(Itself(c, "/"));
        EXPECT_TRUE(q.has_value());
        if (q) {
            EXPECT_TRUE(IsNumberUpToRounding(*q, 1.0, DecimalScale(*a))) << Text(*q);
        }
        return true;
    });
}

}  // namespace
}  // namespace vellmark
