/*
 * Pins down the order in which children and monomials of an expression tree are sorted. Pairs of
 * small nodes fix the known rules in both directions, and further cases check that trees differing
 * somewhere inside are told apart. One test feeds the order to canonicalSort with its input
 * permuted. Two pools of awkward nodes and monomials then go through a brute-force check of what a
 * sort demands of its comparison. The trees are put together by hand through Node and Fn, so that
 * kind, value and children stay exactly as written.
 */
#include "engine/core/canonical_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/function_id.h"
#include "engine/core/work_budget.h"
#include "tests/support/symbol_text.h"

namespace vellmark {
namespace {

using test_support::kE;
using test_support::kPi;

ExprNode X() {
    return ExprNode::variable(u'x');
}
ExprNode Y() {
    return ExprNode::variable(u'y');
}
// A node of `kind` with `value` and the children given.
ExprNode Node(NodeKind kind, const Number& value, std::vector<ExprNode> children = {}) {
    // The children are assigned directly instead of merged, so a variable stays a child here;
    // merge would turn it into a monomial of a sum.
    ExprNode node(kind, value);
    node.children = std::move(children);
    return node;
}
ExprNode Fn(int id, ExprNode argument) {
    // A function node built this way carries the value 1, which is what the rows comparing
    // functions with other kinds rely on.
    return ExprNode::functionUnnormalized(id, std::move(argument));
}

// The value order, and among equal values the kinds and function names.
TEST(CanonicalOrder, KeepsTheRulesOfTheChildOrder) {
    // The values are chosen to make ties: this sum has the value 1 like a function node, while
    // sum2, product2 and square share the value 2, so that between them the kind decides.
    const ExprNode sum1 = Node(kNodeSum, Number(1.0), {X()});
    const ExprNode sum2 = Node(kNodeSum, Number(2.0), {X()});
    const ExprNode sum5 = Node(kNodeSum, Number(5.0), {X()});
    const ExprNode product2 = Node(kNodeProduct, Number(2.0), {X()});
    const ExprNode product7 = Node(kNodeProduct, Number(7.0), {X()});
    const ExprNode square = Node(kNodePower, Number(2.0), {X()});
    // The value of a power is its exponent. With 1/2 this one lies below the 1 of a function, and
    // square with 2 lies above it.
    const ExprNode root = Node(kNodePower, Number::fromRatio(1, 2), {X()});
    const ExprNode sine = Fn(fn::sin, X());
    const ExprNode cosine = Fn(fn::cos, X());
    // The value 1+i has the real part 1, larger than the 1/2 of root, which puts it behind.
    const ExprNode complex = Node(kNodeProduct, Number(1.0, 1.0), {X()});
    // The rows hold references to the nodes above, which therefore have to stay alive until the
    // loop is done.
    const struct {
        const char* why;
        const ExprNode& before;
        const ExprNode& after;
    } rows[] = {
        {"sums by value", sum1, sum5},
        {"products by value", product2, product7},
        {"powers by value", root, square},
        {"product before sum of larger value", product2, sum5},
        {"function before product of larger value", sine, product7},
        {"function before power of larger value", sine, square},
        {"power of smaller value before function", root, sine},
        {"real value before a larger real part", root, complex},
        {"product before power of equal value", product2, square},
        {"power before sum of equal value", square, sum2},
        {"sum before function of equal value", sum1, sine},
        {"functions by printed name", cosine, sine},
    };
    for (const auto& row : rows) {
        // Both directions are checked, since a comparison that says true to everything would pass
        // the first check alone.
        EXPECT_TRUE(ChildBefore(row.before, row.after)) << row.why;
        EXPECT_FALSE(ChildBefore(row.after, row.before)) << row.why;
    }
}

// Pairs the rules leave open get exactly one order, decided by what the
// trees hold.
TEST(CanonicalOrder, DecidesWhatTheRulesLeaveOpen) {
    // Kind, value and function name agree here, so the decision falls to the arguments, x before
    // y.
    EXPECT_TRUE(ChildBefore(Fn(fn::sin, X()), Fn(fn::sin, Y())));
    EXPECT_FALSE(ChildBefore(Fn(fn::sin, Y()), Fn(fn::sin, X())));

    // In x+1 and y+1 the variable is a monomial, not a child, so this pair is decided by the
    // monomials at equal kind and value.
    ExprNode xPlus1 = X() + Number(1.0);
    ExprNode yPlus1 = Y() + Number(1.0);
    EXPECT_LT(CompareNodes(xPlus1, yPlus1), 0);
    EXPECT_GT(CompareNodes(yPlus1, xPlus1), 0);

    // pi and e both come first; between them the code units decide.
    EXPECT_NE(MonomialBefore(Monomial(kPi), Monomial(kE)),
              MonomialBefore(Monomial(kE), Monomial(kPi)));
}

// 2·x·y, x^(1/2) and sin(x): kinds with fixed places would make a circle of
// them; every order they are given in sorts to the same one.
TEST(CanonicalOrder, SortsEveryPermutationAlike) {
    // The product also gets the child sin(y), so it holds monomials and a child at once.
    ExprNode product(kNodeProduct, Number(2.0));
    product.monomials = {Monomial(u"x"), Monomial(u"y")};
    product.children.push_back(Fn(fn::sin, Y()));
    std::vector<ExprNode> children = {product, Node(kNodePower, Number::fromRatio(1, 2), {X()}),
                                      Fn(fn::sin, X())};
    // next_permutation ends at the last arrangement in its order, so the start must be the first
    // one under the same comparison. The three kinds differ, which gives 3! = 6 rounds; starting
    // elsewhere would skip some.
    std::sort(children.begin(), children.end(), [](const ExprNode& a, const ExprNode& b) {
        return a.kind < b.kind;  // a first permutation to start from
    });
    std::vector<ExprNode> first;
    do {
        ExprNode sum;
        // Sorting works on a copy, because next_permutation needs the arrangement in children left
        // as it was.
        sum.children = children;
        sum.canonicalSort();
        // The first round supplies the reference that later rounds are compared with.
        if (first.empty()) first = sum.children;
        for (std::size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ(CompareNodes(sum.children[i], first[i]), 0);
    } while (std::next_permutation(
        children.begin(), children.end(),
        [](const ExprNode& a, const ExprNode& b) { return a.kind < b.kind; }));
    // The values decide: 1/2 for the power, 1 for the function, 2 for the product.
    EXPECT_TRUE(first[0].isPower());
    EXPECT_TRUE(first[1].isFunction());
    EXPECT_TRUE(first[2].isProduct());
}

// Nodes that differ only deep down, in a value, a monomial or the number of
// children, are told apart; equal trees compare equal.
TEST(CanonicalOrder, EqualOnlyForTheSameTree) {
    // This is sin(ln(x+1)); the variants below change something two levels down or at the top.
    const ExprNode a = Fn(fn::sin, Fn(fn::ln, X() + Number(1.0)));
    // Comparing with a copy shows that equality depends on the contents and not on the node being
    // the same object.
    EXPECT_EQ(CompareNodes(a, ExprNode(a)), 0);
    EXPECT_NE(CompareNodes(a, Fn(fn::sin, Fn(fn::ln, X() + Number(2.0)))), 0);
    EXPECT_NE(CompareNodes(a, Fn(fn::sin, Fn(fn::ln, Y() + Number(1.0)))), 0);
    // The first child is equal in both, so the extra one decides: the node with fewer children
    // comes first.
    ExprNode twoChildren = a;
    twoChildren.children.push_back(X());
    EXPECT_LT(CompareNodes(a, twoChildren), 0);
    // 1/2 and 0.5 are different numbers in a tree.
    EXPECT_NE(CompareNumbers(Number::fromRatio(1, 2), Number(0.5)), 0);
    // The two zeros have different bits but count as one number, so the sign of a zero cannot
    // split equal trees.
    EXPECT_EQ(CompareNumbers(Number(-0.0), Number(0.0)), 0);
}

// A pool of nodes and monomials mixing every kind, value and shape the order
// distinguishes, including the values it has no rule for.
std::vector<Number> Values() {
    // NaN answers false to every < and ==, so an order built on those alone would treat it as
    // equal to all numbers. It appears as a real value and as a real part.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {Number(-2.0),
            Number(0.0),
            Number(1.0),
            Number::fromRatio(1, 2),
            Number(0.5),
            Number(1.0, 1.0),
            Number(nan),
            Number(nan, 1.0),
            Number(std::numeric_limits<double>::infinity()),
            Number::plusInfinity(),
            Number::minusInfinity(),
            Number::complexInfinity(),
            Number::indeterminate()};
}

std::vector<ExprNode> NodePool() {
    // Each kind contributes 13 values with and without a child, plus four shapes of value 1: 2·13
    // + 4 = 30 nodes, 180 in all.
    const NodeKind kinds[] = {kNodeSum,
                              kNodeProduct,
                              kNodePower,
                              kNodeList,
                              kNodeFunction + fn::sin,
                              kNodeFunction + fn::cos};
    std::vector<ExprNode> pool;
    for (NodeKind kind : kinds) {
        for (const Number& value : Values()) {
            pool.push_back(Node(kind, value));
            pool.push_back(Node(kind, value, {X()}));
        }
        pool.push_back(Node(kind, Number(1.0), {Y()}));
        pool.push_back(Node(kind, Number(1.0), {X(), Y()}));
        pool.push_back(Node(kind, Number(1.0), {Fn(fn::sin, X())}));
        // This holds the variable as the monomial 2x, where the nodes above hold it as a child.
        ExprNode withMonomial = Node(kind, Number(1.0));
        withMonomial.monomials.push_back(Monomial(u"x", Number(2.0)));
        pool.push_back(withMonomial);
    }
    return pool;
}

std::vector<Monomial> MonomialPool() {
    std::vector<Monomial> pool;
    // The two constants have a place of their own in the order, while x and X differ in case
    // alone. With 13 exponents and two coefficients this makes 4·13·2 = 104 monomials.
    for (const std::u16string& name : {kPi, kE, std::u16string(u"x"), std::u16string(u"X")}) {
        for (const Number& exponent : Values()) {
            pool.emplace_back(name, Number(1.0), exponent);
            pool.emplace_back(name, Number(3.0), exponent);
        }
    }
    return pool;
}

// Irreflexive, transitive, and incomparability transitive: what a sort
// needs of its comparison.
template <class T, class Before>
void ExpectStrictWeakOrder(const std::vector<T>& pool, Before before) {
    // The work grows with the cube of the pool: 180 nodes make about 5.8 million triples, so
    // additions to the pools are costly.
    const std::size_t n = pool.size();
    // An ASSERT leaves this function at the first failure, which keeps one broken rule from
    // printing thousands of messages.
    for (std::size_t i = 0; i < n; ++i) ASSERT_FALSE(before(pool[i], pool[i])) << i;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const bool ij = before(pool[i], pool[j]);
            const bool ji = before(pool[j], pool[i]);
            ASSERT_FALSE(ij && ji) << i << ", " << j;
            for (std::size_t k = 0; k < n; ++k) {
                const bool jk = before(pool[j], pool[k]);
                const bool kj = before(pool[k], pool[j]);
                if (ij && jk) {
                    ASSERT_TRUE(before(pool[i], pool[k])) << i << " < " << j << " < " << k;
                }
                // Neither pair is ordered, so i and k must not be ordered either. Plain < on
                // doubles breaks this: 1 ~ NaN and NaN ~ 2, yet 1 < 2.
                if (!ij && !ji && !jk && !kj) {
                    ASSERT_FALSE(before(pool[i], pool[k])) << i << " ~ " << j << " ~ " << k;
                    ASSERT_FALSE(before(pool[k], pool[i])) << i << " ~ " << j << " ~ " << k;
                }
            }
        }
    }
}

TEST(CanonicalOrder, IsAStrictWeakOrderForEveryMix) {
    ExpectStrictWeakOrder(NodePool(), ChildBefore);
    ExpectStrictWeakOrder(MonomialPool(), MonomialBefore);
}

// The comparison walks deep trees without deep recursion.
TEST(CanonicalOrder, ComparesTreesDeeperThanAnyRecursionLimit) {
    constexpr int kDepth = 20 * kMaxRecursionDepth;
    auto chain = [](const ExprNode& leaf) {
        ExprNode node = leaf;
        // The chain grows from the leaf outwards in a loop, so building it needs no recursion; the
        // move avoids copying the chain built so far into the call.
        for (int i = 0; i < kDepth; ++i) node = Fn(fn::sin, std::move(node));
        return node;
    };
    // The chains a and b are built separately, and c differs from them in the innermost leaf
    // alone, so both comparisons have to reach the bottom.
    const ExprNode a = chain(X());
    const ExprNode b = chain(X());
    const ExprNode c = chain(Y());
    // The scope is opened before the comparisons so that the last check can tell whether they
    // stayed within its budget.
    WorkBudgetScope budget;
    EXPECT_EQ(CompareNodes(a, b), 0);
    EXPECT_LT(CompareNodes(a, c), 0);
    EXPECT_FALSE(workExhausted());
}

}  // namespace
}  // namespace vellmark
