/*
 * Tests the expression tree from its constructors up to substitution and iterated sums. A node has
 * a kind, a value, monomials and children, and the kind decides what the value means: the constant
 * of a sum, the factor of a product, the topmost exponent of a power. Results are judged in two
 * ways. Where the layout matters, IsMonomial, IsNumber and the shape tests look at the tree
 * itself; where several layouts would do, Value computes the number the tree stands for and
 * compares it with plain double arithmetic.
 */
#include "engine/core/expr_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "engine/algebra/substitute.h"
#include "engine/core/work_budget.h"
#include "engine/lang/builtins.h"

namespace vellmark {
namespace {

const std::u16string kX = u"x";
const std::u16string kY = u"y";
// The constants are stored as monomials under one-character names, like variables, so Value has to
// recognise them by name.
const std::u16string kPi(1, sym::pi);
const std::u16string kE(1, sym::e);

ExprNode X() {
    return ExprNode::variable(u'x');
}
ExprNode Y() {
    return ExprNode::variable(u'y');
}
ExprNode Num(double v) {
    return ExprNode(Number(v));
}
ExprNode List(std::initializer_list<double> values) {
    ExprNode list = ExprNode::emptyList();
    // The elements are pushed as they are, with no sorting or merging, so a test can rely on their
    // positions.
    for (double v : values) list.children.push_back(Num(v));
    return list;
}

// The real value a tree stands for, with the given values of its variables;
// independent of how the builders lay the tree out.
double Value(const ExprNode& node, const std::map<std::u16string, double>& env) {
    // A monomial stands for coefficient·base^exponent, for example 3x^2 at x = 2 gives 3·4 = 12.
    auto monomialValue = [&env](const Monomial& m) {
        double base = 0;
        if (m.name == kPi) {
            base = std::numbers::pi;
        } else if (m.name == kE) {
            base = std::numbers::e;
        } else {
            // A variable without a given value makes at() throw, so a name that should have gone
            // from the tree cannot pass as zero.
            base = env.at(m.name);
        }
        return m.coefficient.realValue() * std::pow(base, m.exponent.realValue());
    };
    const double v = node.value.realValue();
    // The value takes part as the first term of a sum and, below, as the first factor of a
    // product.
    if (node.isSum()) {
        double total = v;
        for (const Monomial& m : node.monomials) total += monomialValue(m);
        for (const ExprNode& c : node.children) total += Value(c, env);
        return total;
    }
    if (node.isProduct()) {
        double total = v;
        for (const Monomial& m : node.monomials) total *= monomialValue(m);
        for (const ExprNode& c : node.children) total *= Value(c, env);
        return total;
    }
    if (node.isPower()) {
        // A power is a tower read from the top: the value is the highest exponent and the last
        // child the base right below it. For children [x, y] and value 1 at x = 1.3, y = 0.7 this
        // gives 0.7^1 = 0.7 and then 1.3^0.7, about 1.20.
        double exponent = v;
        // The index is unsigned, so it is tested before it is decremented; counting down with i >=
        // 0 would not end.
        for (std::size_t i = node.children.size(); i-- > 0;) {
            exponent = std::pow(Value(node.children[i], env), exponent);
        }
        return exponent;
    }
    // Functions and lists are not evaluated. ADD_FAILURE does not stop the test, and the NaN makes
    // a later EXPECT_NEAR fail as well.
    ADD_FAILURE() << "no numeric value for kind " << node.kind;
    return NAN;
}

double ValueAt(const ExprNode& node, double x, double y = 0.7) {
    return Value(node, {{kX, x}, {kY, y}});
}

// The node is the single monomial coefficient·name^exponent.
::testing::AssertionResult IsMonomial(const ExprNode& node, const std::u16string& name,
                                      const Number& coefficient, const Number& exponent) {
    // The shape is tested first because the code below reads monomials[0], which exists only for a
    // single monomial.
    if (!node.isSingleMonomial()) {
        return ::testing::AssertionFailure()
               << "not a single monomial: kind " << node.kind << ", " << node.monomials.size()
               << " monomials, " << node.children.size() << " children";
    }
    const Monomial& m = node.monomials[0];
    if (m.name != name || !(m.coefficient == coefficient) || !(m.exponent == exponent)) {
        // Narrowing the code units garbles names outside ASCII such as pi, which affects nothing
        // but the message.
        return ::testing::AssertionFailure()
               << "monomial " << m.coefficient.realValue() << "*"
               << std::string(m.name.begin(), m.name.end()) << "^" << m.exponent.realValue();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsNumber(const ExprNode& node, const Number& n) {
    if (node.isPlainNumber() && node.value == n) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "kind " << node.kind << " value " << node.value.realValue() << " with "
           << node.monomials.size() << " monomials, " << node.children.size() << " children";
}

// ---- Construction and shapes ----

TEST(ExprNode, Construction) {
    // A default node is the number 0, which lets tests start a sum from ExprNode().
    EXPECT_TRUE(IsNumber(ExprNode(), Number(0.0)));
    EXPECT_TRUE(IsNumber(Num(2.5), Number(2.5)));
    EXPECT_TRUE(X().isVariable(kX));
    EXPECT_TRUE(ExprNode::variable(u"abc").isVariable(u"abc"));
    // A variable has no kind of its own: it is a sum with one monomial of coefficient and exponent
    // 1.
    EXPECT_TRUE(X().isSum());

    // A monomial with exponent 0 is its coefficient; with coefficient 0, zero.
    EXPECT_TRUE(IsNumber(ExprNode(Monomial(kX, Number(3.0), Number(0.0))), Number(3.0)));
    EXPECT_TRUE(IsNumber(ExprNode(Monomial(kX, Number(0.0), Number(2.0))), Number(0.0)));
    EXPECT_TRUE(
        IsMonomial(ExprNode(Monomial(kX, Number(3.0), Number(2.0))), kX, Number(3.0), Number(2.0)));

    // The arguments are numerator and denominator: 2/4 of pi is stored reduced, as the coefficient
    // 1/2.
    EXPECT_TRUE(IsMonomial(ExprNode::piMultiple(Number(2.0), Number(4.0)), kPi,
                           Number::fromRatio(1, 2), Number(1.0)));
    // Infinity counts as a constant but not as a plain number, so code that asks isPlainNumber
    // before calculating leaves it out.
    EXPECT_TRUE(ExprNode::plusInfinity().isPlusInfinity());
    EXPECT_TRUE(ExprNode::plusInfinity().isConstant());
    EXPECT_FALSE(ExprNode::plusInfinity().isPlainNumber());
    EXPECT_TRUE(ExprNode(Number::minusInfinity()).isMinusInfinity());
    EXPECT_TRUE(ExprNode::variable(sym::e).isE());
}

TEST(ExprNode, FunctionNodes) {
    const ExprNode raw = ExprNode::functionUnnormalized(fn::ln, X());
    // The kind of a function node is kNodeFunction plus the function's id, and functionId takes
    // the id out again.
    EXPECT_EQ(raw.kind, kNodeFunction + fn::ln);
    EXPECT_EQ(raw.functionId(), fn::ln);
    EXPECT_TRUE(raw.isFunction(fn::ln));
    EXPECT_TRUE(raw.value.isOne());
    EXPECT_TRUE(raw.isSimpleFunction());
    ASSERT_EQ(raw.childCount(), 1u);
    EXPECT_TRUE(raw[0].isVariable(kX));
    // For a node that is not a function the id is -1.
    EXPECT_EQ(X().functionId(), -1);

    // With a variable as argument there is nothing to evaluate, so these builders return the
    // function node itself.
    const ExprNode s = ExprNode::sin(X());
    EXPECT_TRUE(s.isFunction(fn::sin));
    EXPECT_TRUE(ExprNode::abs(X()).isFunction(fn::abs));
    EXPECT_TRUE(ExprNode::cot(X()).isFunction(fn::cot));
}

TEST(ExprNode, ListsMatricesAndIntervals) {
    const ExprNode empty = ExprNode::emptyList();
    EXPECT_EQ(empty.kind, kNodeList);
    // A list has no use for its value and keeps it at 0.
    EXPECT_TRUE(empty.value.isZero());
    EXPECT_FALSE(empty.isMatrix());

    const ExprNode zeros = ExprNode::zeroList(3);
    ASSERT_EQ(zeros.childCount(), 3u);
    EXPECT_TRUE(IsNumber(zeros[2], Number(0.0)));

    // A matrix is a list of rows, each a list: 2 children with 3 entries each.
    const ExprNode m = ExprNode::zeroMatrix(2, 3);
    EXPECT_TRUE(m.isMatrix());
    EXPECT_TRUE(m.isNumericMatrix());
    ASSERT_EQ(m.childCount(), 2u);
    EXPECT_EQ(m[1].childCount(), 3u);

    ExprNode ragged = m;
    // The rows now have 3 and 2 entries, and rows of unequal length make no matrix.
    ragged.children[1].children.pop_back();
    EXPECT_FALSE(ragged.isMatrix());
    ExprNode symbolic = m;
    // Symbols are allowed as entries; the matrix just stops being numeric.
    symbolic.children[0].children[0] = X();
    EXPECT_TRUE(symbolic.isMatrix());
    EXPECT_FALSE(symbolic.isNumericMatrix());
    ExprNode nested = m;
    // An entry that is itself a list rules out a matrix, even though both rows still have three
    // entries.
    nested.children[0].children[0] = List({1});
    EXPECT_FALSE(nested.isMatrix());
    // A vector is a list, not a matrix; nor is a function node holding one.
    EXPECT_FALSE(List({1, 2}).isMatrix());
    EXPECT_FALSE(ExprNode::functionUnnormalized(fn::Det, List({1, 2})).isMatrix());

    const ExprNode iv = ExprNode::interval(Number(-1.0), Number(1.0));
    // An interval answers to isList too, so code that must tell them apart has to ask isInterval
    // or look at the kind.
    EXPECT_TRUE(iv.isInterval());
    EXPECT_TRUE(iv.isList());

    std::vector<Number> numbers;
    EXPECT_TRUE(List({1, 2, 3}).collectNumbers(numbers));
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[2], Number(3.0));
    ExprNode mixed = List({4});
    mixed.children.push_back(X());
    mixed.children.push_back(Num(5));
    // collectNumbers appends to the vector, so the three numbers from the call above have to be
    // cleared first. After a failure the vector keeps what was collected before.
    numbers.clear();
    EXPECT_FALSE(mixed.collectNumbers(numbers));
    EXPECT_EQ(numbers.size(), 1u);  // appended up to the first non-number
}

TEST(ExprNode, ShapeTests) {
    // A product of value 1 holding just 2x^3 passes as a single monomial, so this shape is not
    // tied to sums. It is no variable, as coefficient and exponent are not 1.
    ExprNode product(kNodeProduct, Number(1.0));
    product.monomials.emplace_back(kX, Number(2.0), Number(3.0));
    EXPECT_TRUE(product.isSingleMonomial());
    EXPECT_FALSE(product.isVariable());
    EXPECT_TRUE(product.isProductWithoutChildren());
    EXPECT_TRUE(product.isProductWithValue(Number(1.0)));
    EXPECT_FALSE(product.valueDiffersFromIdentity());
    // With the factor 2 the node means 2·2x^3, and reading its monomial alone would lose that
    // factor.
    product.value = Number(2.0);
    EXPECT_FALSE(product.isSingleMonomial());
    EXPECT_TRUE(product.valueDiffersFromIdentity());

    ExprNode sum = X();
    // The constant of a sum works the same way: x + 1 is more than its monomial.
    sum.value = Number(1.0);
    EXPECT_FALSE(sum.isSingleMonomial());
    EXPECT_TRUE(sum.isSumWithValue(Number(1.0)));
    // The shape (1, 0) means one monomial and no children; the constant does not count.
    EXPECT_TRUE(sum.hasShape(1, 0));
    // onlyMonomialName returns a pointer that is null unless there is exactly one monomial, as the
    // second monomial below shows, so it is checked before use.
    ASSERT_NE(sum.onlyMonomialName(), nullptr);
    EXPECT_EQ(*sum.onlyMonomialName(), kX);
    sum.monomials.emplace_back(kY);
    EXPECT_EQ(sum.onlyMonomialName(), nullptr);
    EXPECT_EQ(sum.monomialIndex(kY), 1);
    // A name is compared as a whole: xy is a variable of its own, not x and y together.
    EXPECT_EQ(sum.monomialIndex(u"xy"), -1);

    // This is sin(x)^3: one child as the base and the value as the exponent.
    ExprNode power(kNodePower, Number(3.0));
    power.children.push_back(ExprNode::functionUnnormalized(fn::sin, X()));
    EXPECT_TRUE(power.isSimplePower());
    EXPECT_TRUE(power.isIntegerPower());
    EXPECT_TRUE(power.isSimplePower(Number(3.0)));
    EXPECT_FALSE(power.isSimplePower(Number(2.0)));
    EXPECT_TRUE(power.isSimplePowerOfFunction(fn::sin));
    EXPECT_FALSE(power.isSimplePowerOfFunction(fn::cos));
    // An exponent of 1/2 leaves a power that is no longer an integer power.
    power.value = Number::fromRatio(1, 2);
    EXPECT_FALSE(power.isIntegerPower());

    EXPECT_TRUE(Num(3).isIntegerNumber());
    EXPECT_FALSE(Num(3.5).isIntegerNumber());
    // Complex numbers are plain numbers too; code that needs a real one has to ask isRealNumber.
    EXPECT_TRUE(ExprNode(Number(1.0, 2.0)).isPlainNumber());
    EXPECT_FALSE(ExprNode(Number(1.0, 2.0)).isRealNumber());
    // The value of a function node is 1 and of a list 0: both are the "no
    // value" of their kind.
    EXPECT_FALSE(ExprNode::functionUnnormalized(fn::sin, X()).valueDiffersFromIdentity());
    EXPECT_TRUE(ExprNode::emptyList().value.isZero());
}

// ---- Merge ----

TEST(ExprNode, Merge) {
    ExprNode sum(kNodeSum, Number(1.0));
    sum.merge(X());  // a single monomial joins the monomials
    ASSERT_EQ(sum.monomialCount(), 1u);
    // This merges 2 + y + sin(x) into 1 + x, which gives 3 + x + y + sin(x) in one flat sum.
    ExprNode other(kNodeSum, Number(2.0));
    other.monomials.emplace_back(kY);
    other.children.push_back(ExprNode::functionUnnormalized(fn::sin, X()));
    sum.merge(other);  // same kind: flattened, values added
    EXPECT_EQ(sum.value, Number(3.0));
    EXPECT_EQ(sum.monomialCount(), 2u);
    EXPECT_EQ(sum.childCount(), 1u);
    ExprNode product(kNodeProduct, Number(5.0));
    product.children.push_back(X());
    sum.merge(std::move(product));  // other kind: one child
    EXPECT_EQ(sum.childCount(), 2u);
    // The product went in behind sin(x) and kept its factor 5, since that factor must not be added
    // to the constant of the sum.
    EXPECT_TRUE(sum[1].isProduct());

    ExprNode prod(kNodeProduct, Number(2.0));
    ExprNode factor(kNodeProduct, Number(3.0));
    factor.monomials.emplace_back(kX);
    factor.children.push_back(Y());
    prod.merge(factor);
    // In a product the values multiply: 2·3 = 6.
    EXPECT_EQ(prod.value, Number(6.0));
    // The y was placed in the factor as a child, so x alone counts as a monomial.
    EXPECT_EQ(prod.monomialCount(), 1u);

    // A power does not take monomials.
    ExprNode power(kNodePower, Number(2.0));
    power.merge(X());
    EXPECT_EQ(power.monomialCount(), 0u);
    // The variable becomes the base as a child, which gives x^2.
    ASSERT_EQ(power.childCount(), 1u);
    EXPECT_TRUE(power[0].isVariable(kX));
}

// ---- Builders ----

TEST(ExprNode, AddingANumberToASumKeepsItsForm) {
    ExprNode s = X() + Number(2.0);
    EXPECT_TRUE(s.isSumWithValue(Number(2.0)));
    ASSERT_EQ(s.monomialCount(), 1u);
    // 3 + (x + 2) adds to the constant: x + 5.
    const ExprNode r = Num(3) + s;
    EXPECT_TRUE(r.isSumWithValue(Number(5.0)));
    ASSERT_EQ(r.monomialCount(), 1u);
    EXPECT_EQ(r.monomials[0].name, kX);
    // No children means that x + 2 was taken in flat and not nested inside a new sum.
    EXPECT_EQ(r.childCount(), 0u);
}

TEST(ExprNode, LikeTermsCombine) {
    // In a sum the coefficients add and the exponent stays; in a product the exponents add, as the
    // next line shows.
    EXPECT_TRUE(IsMonomial(X() + X(), kX, Number(2.0), Number(1.0)));
    EXPECT_TRUE(IsMonomial(X() * X(), kX, Number(1.0), Number(2.0)));
    EXPECT_TRUE(IsMonomial(Num(2) * (Num(3) * X()), kX, Number(6.0), Number(1.0)));
    EXPECT_TRUE(IsMonomial((Num(2) * X()) + (Num(3) * X()), kX, Number(5.0), Number(1.0)));
    // When the terms cancel, the monomial goes away as well, and a plain 0 is left rather than
    // 0·x.
    EXPECT_TRUE(IsNumber(X() - X(), Number(0.0)));
    ExprNode a = X();
    // Both sides are the same object, so the operator must not read its operand after it has begun
    // to change it.
    a += a;  // adding a node to itself
    EXPECT_TRUE(IsMonomial(a, kX, Number(2.0), Number(1.0)));
    ExprNode b = X();
    b *= b;
    EXPECT_TRUE(IsMonomial(b, kX, Number(1.0), Number(2.0)));
}

TEST(ExprNode, BuildersKeepTheValue) {
    struct Case {
        const char* what;
        ExprNode node;
        double expected;  // at x = 1.3, y = 0.7
    };
    // The two values differ and neither is 0 or 1, so swapped operands or a lost factor change the
    // result.
    const double x = 1.3, y = 0.7;
    const Case cases[] = {
        {"x + y", X() + Y(), x + y},
        {"x - y", X() - Y(), x - y},
        {"2 - y", Num(2) - Y(), 2 - y},
        {"x*y", X() * Y(), x * y},
        {"x/y", X() / Y(), x / y},
        {"3/y", Num(3) / Y(), 3 / y},
        {"x/2", X() / Number(2.0), x / 2},
        {"x - 2", X() - Number(2.0), x - 2},
        {"-(x*y)", -(X() * Y()), -(x * y)},
        {"-(x + y)", -(X() + Y()), -(x + y)},
        {"(x+1)*(y+2)", (X() + Number(1.0)) * (Y() + Number(2.0)), (x + 1) * (y + 2)},
        {"(x+1)/(y+2)", (X() + Number(1.0)) / (Y() + Number(2.0)), (x + 1) / (y + 2)},
        {"(x+1) - (x*y)", (X() + Number(1.0)) - X() * Y(), x + 1 - x * y},
        {"x*y*3", X() * Y() * Number(3.0), x * y * 3},
        {"(x*y)*1", X() * Y() * Number(1.0), x * y},
    };
    // Comparing values with a small tolerance leaves the builders free to choose the layout and
    // allows for rounding in a different order.
    for (const Case& c : cases) EXPECT_NEAR(ValueAt(c.node, x, y), c.expected, 1e-12) << c.what;
}

TEST(ExprNode, DivisionByATwoStoryPowerNegatesItsTopExponent) {
    // x^y held as the two-child power [x, y].
    ExprNode power(kNodePower, Number(1.0));
    power.children.push_back(X());
    power.children.push_back(Y());
    // 1/x^y is x^(-y), so the sign goes to the child y. Negating the value instead would give
    // x^(y^-1), about 1.45 at these numbers and not the expected 0.83.
    const ExprNode r = Num(1) / power;
    ASSERT_TRUE(r.isPower());
    ASSERT_EQ(r.childCount(), 2u);
    EXPECT_TRUE(r[0].isVariable(kX));
    EXPECT_TRUE(IsMonomial(r[1], kY, Number(-1.0), Number(1.0)));
    EXPECT_NEAR(ValueAt(r, 1.3, 0.7), std::pow(1.3, -0.7), 1e-12);
}

TEST(ExprNode, NumberBuildersOnPlainNumbers) {
    EXPECT_TRUE(IsNumber(Num(2) * Number(3.0), Number(6.0)));
    // Division of whole numbers keeps an exact fraction, and 2/4 below comes out as 1/2.
    EXPECT_TRUE(IsNumber(Num(1) / Number(3.0), Number::fromRatio(1, 3)));
    EXPECT_TRUE(IsNumber(Num(1) - Number(3.0), Number(-2.0)));
    EXPECT_TRUE(IsNumber(-Num(4), Number(-4.0)));
    EXPECT_TRUE(IsNumber(Num(2) + Num(3), Number(5.0)));
    EXPECT_TRUE(IsNumber(Num(2) / Num(4), Number::fromRatio(1, 2)));
}

TEST(ExprNode, ElementWiseLists) {
    const ExprNode sum = List({1, 2}) + List({3, 4});
    ASSERT_EQ(sum.kind, kNodeList);
    ASSERT_EQ(sum.childCount(), 2u);
    EXPECT_TRUE(IsNumber(sum[0], Number(4.0)));
    EXPECT_TRUE(IsNumber(sum[1], Number(6.0)));

    const ExprNode scaled = List({1, 2}) * X();
    // A list times something that is not a list multiplies each element, so {1,2}·x is {x,2x}.
    ASSERT_EQ(scaled.kind, kNodeList);
    EXPECT_TRUE(IsMonomial(scaled[0], kX, Number(1.0), Number(1.0)));
    EXPECT_TRUE(IsMonomial(scaled[1], kX, Number(2.0), Number(1.0)));

    // A number moves both ends: [-1, 1] + 2 is [1, 3].
    const ExprNode shifted = ExprNode::interval(Number(-1.0), Number(1.0)) + Number(2.0);
    ASSERT_TRUE(shifted.isInterval());
    EXPECT_TRUE(IsNumber(shifted[0], Number(1.0)));
    EXPECT_TRUE(IsNumber(shifted[1], Number(3.0)));
    // A list with an interval gives an interval.
    const ExprNode mixed = List({1, 2}) + ExprNode::interval(Number(0.0), Number(5.0));
    EXPECT_EQ(mixed.kind, kNodeInterval);

    const ExprNode negated = -List({1, -2});
    EXPECT_TRUE(IsNumber(negated[1], Number(2.0)));
    const ExprNode halved = List({1, 3}) / Number(2.0);
    EXPECT_TRUE(IsNumber(halved[1], Number::fromRatio(3, 2)));
    // A list with one element stays a list and does not turn into its number.
    const ExprNode nested = List({1}) * Number(2.0);
    EXPECT_TRUE(IsNumber(nested[0], Number(2.0)));

    // Unequal lengths and a non-list left operand are not combined element by
    // element: they become ordinary sums.
    EXPECT_EQ((List({1, 2}) + List({1, 2, 3})).kind, kNodeSum);
    EXPECT_EQ((X() + List({1, 2})).kind, kNodeSum);

    // The 99 is a marker: when ApplyElementWise returns false it must leave its output alone, so a
    // caller can go on with what it had.
    ExprNode out = Num(99);
    const NodeOperation add = [](const ExprNode& a, const ExprNode& b) { return a + b; };
    // This fails because the left operand is no list, the next one because the lengths are 1 and
    // 2.
    EXPECT_FALSE(ApplyElementWise(X(), List({1}), add, out));
    EXPECT_FALSE(ApplyElementWise(List({1}), List({1, 2}), add, out));
    EXPECT_TRUE(IsNumber(out, Number(99.0)));  // untouched
}

// ---- Combine and sort ----

TEST(ExprNode, CombineLikeMonomials) {
    ExprNode sum;
    // The monomials are set directly because the operators would have combined them already. In a
    // sum, terms are alike if name and exponent agree: 2x + y + 3x + x^2 becomes 5x + y + x^2,
    // with the combined term in the place of the first.
    sum.monomials = {Monomial(kX, Number(2.0)), Monomial(kY), Monomial(kX, Number(3.0)),
                     Monomial(kX, Number(1.0), Number(2.0))};
    EXPECT_TRUE(sum.combineLikeMonomials());
    ASSERT_EQ(sum.monomialCount(), 3u);
    EXPECT_EQ(sum.monomials[0], Monomial(kX, Number(5.0)));
    EXPECT_EQ(sum.monomials[1], Monomial(kY));
    EXPECT_EQ(sum.monomials[2], Monomial(kX, Number(1.0), Number(2.0)));
    // The result tells whether something changed, so a second call on the combined sum returns
    // false.
    EXPECT_FALSE(sum.combineLikeMonomials());

    ExprNode product(kNodeProduct, Number(1.0));
    // In a product the name alone decides, as different exponents can be added: 2x^2·y·3x^3 is
    // 6x^5·y.
    product.monomials = {Monomial(kX, Number(2.0), Number(2.0)), Monomial(kY),
                         Monomial(kX, Number(3.0), Number(3.0))};
    EXPECT_TRUE(product.combineLikeMonomials());
    ASSERT_EQ(product.monomialCount(), 2u);
    EXPECT_EQ(product.monomials[0], Monomial(kX, Number(6.0), Number(5.0)));

    ExprNode power(kNodePower, Number(1.0));
    power.monomials = {Monomial(kX), Monomial(kX)};
    // The monomials of a power are not terms or factors, so even equal ones are left as they are.
    EXPECT_FALSE(power.combineLikeMonomials());
    EXPECT_EQ(power.monomialCount(), 2u);
}

TEST(ExprNode, MonomialOrder) {
    ExprNode sum;
    // Sorting y, x^2, pi, x^3, X has to give pi, X, x^3, x^2, y: the constant first, then names by
    // code unit, and the higher exponent first within a name.
    sum.monomials = {Monomial(kY), Monomial(kX, Number(1.0), Number(2.0)), Monomial(kPi),
                     Monomial(kX, Number(1.0), Number(3.0)), Monomial(u"X")};
    EXPECT_TRUE(sum.canonicalSort());
    ASSERT_EQ(sum.monomialCount(), 5u);
    EXPECT_EQ(sum.monomials[0].name, kPi);
    EXPECT_EQ(sum.monomials[1].name, u"X");  // 'X' < 'x' in code units
    EXPECT_EQ(sum.monomials[2].exponent, Number(3.0));
    EXPECT_EQ(sum.monomials[3].exponent, Number(2.0));
    EXPECT_EQ(sum.monomials[4].name, kY);

    // The position of an element in a list has a meaning, so sorting leaves {3,1} alone and
    // reports no change.
    ExprNode list = List({3, 1});
    EXPECT_FALSE(list.canonicalSort());
    EXPECT_TRUE(IsNumber(list[0], Number(3.0)));
}

// ---- Substitution, iterated sum and product ----

TEST(Substitute, ReplacesTheVariable) {
    // x^2 + y at x = 3 is 9 + y.
    const ExprNode f = X() * X() + Y();
    const ExprNode r = Substitute(f, kX, Num(3));
    // The power 3^2 is evaluated and joins the constant of the sum.
    EXPECT_TRUE(r.isSumWithValue(Number(9.0)));
    // No value is given for x, so an x left behind by the substitution would make the evaluation
    // throw.
    EXPECT_NEAR(Value(r, {{kY, 0.5}}), 9.5, 1e-12);

    // A function of one argument is rebuilt around the substituted argument
    // and left as built.
    const ExprNode s = Substitute(ExprNode::functionUnnormalized(fn::sin, X()), kX, Num(3));
    ASSERT_TRUE(s.isFunction(fn::sin));
    EXPECT_TRUE(IsNumber(s[0], Number(3.0)));

    // Lists keep their kind and order.
    ExprNode list = ExprNode::emptyList();
    list.children = {X(), Y(), Num(4)};
    const ExprNode l = Substitute(list, kX, Num(2));
    ASSERT_EQ(l.kind, kNodeList);
    EXPECT_TRUE(IsNumber(l[0], Number(2.0)));
    EXPECT_TRUE(l[1].isVariable(kY));

    // Other variables and products.
    const ExprNode p = Substitute(Num(3) * X() * Y(), kY, X());
    EXPECT_NEAR(ValueAt(p, 1.5), 3 * 1.5 * 1.5, 1e-12);
}

TEST(IteratedSumProduct, Examples) {
    ExprNode r;
    // The bounds are both included: 1 + 4 + 9 + 16 = 30, and the product below is 5! = 120.
    ASSERT_TRUE(IteratedSum(X() * X(), kX, 1, 4, r));
    EXPECT_TRUE(IsNumber(r, Number(30.0)));
    ASSERT_TRUE(IteratedProduct(X(), kX, 1, 5, r));
    EXPECT_TRUE(IsNumber(r, Number(120.0)));
    // With the lower bound above the upper one there are no terms, which leaves the neutral
    // element: 0 for the sum and 1 for the product.
    ASSERT_TRUE(IteratedSum(X(), kX, 5, 1, r));
    EXPECT_TRUE(IsNumber(r, Number(0.0)));
    ASSERT_TRUE(IteratedProduct(X(), kX, 5, 1, r));
    EXPECT_TRUE(IsNumber(r, Number(1.0)));
    // Exact fractions: 1 + 1/2 + 1/3 = 11/6.
    ASSERT_TRUE(IteratedSum(Num(1) / X(), kX, 1, 3, r));
    EXPECT_TRUE(IsNumber(r, Number::fromRatio(11, 6)));
    // A symbolic body: sum of k*y for k = 1..3 is 6y.
    ASSERT_TRUE(IteratedSum(X() * Y(), kX, 1, 3, r));
    EXPECT_TRUE(IsMonomial(r, kY, Number(6.0), Number(1.0)));
}

TEST(IteratedSumProduct, ListBodyFailsAndHugeRangesStop) {
    // The 7 shows that a failed call leaves the result untouched.
    ExprNode r = Num(7);
    EXPECT_FALSE(IteratedSum(List({1, 2}), kX, 1, 3, r));
    EXPECT_FALSE(IteratedProduct(List({1, 2}), kX, 1, 3, r));
    EXPECT_TRUE(IsNumber(r, Number(7.0)));

    // The small budget is what ends the sum over 1e15 terms. The call still returns true when it
    // is cut short, so a caller has to ask workExhausted before relying on the result.
    WorkBudgetScope scope(20000);
    EXPECT_TRUE(IteratedSum(X(), kX, 1, 1e15, r));
    EXPECT_TRUE(workExhausted());
}

}  // namespace
}  // namespace vellmark
