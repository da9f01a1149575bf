/*
 * Builds expression trees, tests their shape and does arithmetic on them. A binary operator first
 * looks for a plain number among its operands and works with its Number, then tries to go through
 * a list element by element, and otherwise merges both operands into a fresh sum or product. That
 * node is only raw material until Normalize has run on it, after which it replaces the left
 * operand. Building and copying nodes draw on a shared work budget, and loops over list elements
 * check it, so an exhausted budget ends the work early but leaves a complete tree. The last two
 * methods are single simplification steps that touch one node and do not descend into its
 * children.
 */
#include "engine/core/expr_node.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/canonical_order.h"
#include "engine/core/function_id.h"
#include "engine/core/normal_form_link.h"
#include "engine/core/work_budget.h"

namespace vellmark {

namespace {

// Applies `step` to every element of a list in place, guarding the depth of
// nested lists.
template <class Step>
void ForEachElement(ExprNode& list, Step step) {
    // When the guard refuses, the list stays exactly as it was; no error is returned to the
    // caller.
    DepthGuard guard;
    if (!guard.ok()) return;
    for (ExprNode& element : list.children) {
        // Running out of work here leaves the earlier elements changed and the later ones as they
        // were.
        if (!spendWork()) return;
        step(element);
    }
}

// The negation of b used by subtraction: a product keeps its shape with the
// coefficient negated; anything else becomes (-1)·b.
ExprNode NegatedForMerge(const ExprNode& b) {
    // The result is deliberately left unnormalised, since operator-= normalises the whole sum
    // afterwards. For 3·x·y only the value changes, to -3, while x + 2 is wrapped as the child of
    // a product with value -1.
    if (b.isProduct()) {
        ExprNode negated(b);
        negated.value.negate();
        return negated;
    }
    ExprNode product(kNodeProduct, Number(-1.0));
    product.children.push_back(b);
    return product;
}

// The reciprocal of b used by division.
ExprNode ReciprocalForMerge(const ExprNode& b) {
    // With one child the exponent is the node's value, so the reciprocal of c^3 is c^-3, found by
    // changing the sign of that value.
    if (b.isPower() && b.children.size() == 1) {
        ExprNode reciprocal(b);
        reciprocal.value.negate();
        return reciprocal;
    }
    if (b.isPower() && b.children.size() > 1) {
        ExprNode reciprocal(b);
        reciprocal.children.back().negate();
        return reciprocal;
    }
    // Not a power, or a power without children (nothing to negate in it).
    ExprNode power(kNodePower, Number(-1.0));
    // push_back rather than merge, because merge would flatten a b that is itself a power into
    // this node instead of keeping it as the base.
    power.children.push_back(b);
    return power;
}

// Builds a op b element by element when a is a list; true when it did.
bool ElementWiseInPlace(ExprNode& a, const ExprNode& b, const NodeOperation& op) {
    // Only the left operand is tested. The result is built aside and a is replaced only on
    // success, so after a length mismatch a is still whole and the caller can go on to its
    // ordinary merge.
    if (!a.isList()) return false;
    ExprNode result;
    if (!ApplyElementWise(a, b, op, result)) return false;
    a = std::move(result);
    return true;
}

}  // namespace

// ---- Monomial ----

bool Monomial::isConstantName() const {
    // The length test comes first so that an empty name is never indexed and a longer name
    // starting with the same character does not count.
    return name.size() == 1 && (name[0] == sym::pi || name[0] == sym::e);
}

// Equality is exact in all three parts, so x and 1·x^2 differ, and a monomial whose exponent is
// NaN does not even equal itself.
bool Monomial::operator==(const Monomial& other) const {
    return name == other.name && coefficient == other.coefficient && exponent == other.exponent;
}

// ---- Construction ----

namespace {

// Work charged for a node and for each of its monomials when built or copied:
// one unit for building it and one for freeing it later.
constexpr std::int64_t kNodeWork = 2;

// Children are left out because they charge for themselves. A node with 3 monomials costs 2·(1 +
// 3) = 8 units.
std::int64_t NodeWork(const ExprNode& node) {
    return kNodeWork * (1 + static_cast<std::int64_t>(node.monomials.size()));
}

}  // namespace

// The result of spendWork is ignored in the constructors: a constructor cannot report failure, so
// the node is completed anyway and the loops that check the budget do the stopping.
ExprNode::ExprNode(const Number& n) : value(n) {
    spendWork(kNodeWork);
}

ExprNode::ExprNode(NodeKind k, const Number& v) : value(v), kind(k) {
    spendWork(kNodeWork);
}

// The children copy themselves, each charging its own work.
ExprNode::ExprNode(const ExprNode& other)
    : children(other.children), monomials(other.monomials), value(other.value), kind(other.kind) {
    spendWork(NodeWork(*this));
}

// Whether the vector assigns onto existing children or constructs new ones, each copied child
// charges its own NodeWork, so the charge below covers this node alone.
ExprNode& ExprNode::operator=(const ExprNode& other) {
    children = other.children;
    monomials = other.monomials;
    value = other.value;
    kind = other.kind;
    spendWork(NodeWork(*this));
    return *this;
}

ExprNode::ExprNode(const Monomial& m) {
    // A flat charge for one node and one monomial, made even when the monomial collapses to a
    // number below.
    spendWork(2 * kNodeWork);
    if (m.exponent.isZero()) {
        value = m.coefficient;
    } else if (!m.coefficient.isZero()) {
        monomials.push_back(m);
    }
}

ExprNode ExprNode::variable(char16_t name) {
    return variable(std::u16string(1, name));
}

// Monomial's defaults supply the coefficient 1 and exponent 1 that isVariable tests for.
ExprNode ExprNode::variable(const std::u16string& name) {
    ExprNode node;
    node.monomials.emplace_back(name);
    return node;
}

// piMultiple(3, 4) gives the monomial pi with coefficient 3/4. With n = 0 the Monomial constructor
// yields the plain number 0, so the result need not contain pi.
ExprNode ExprNode::piMultiple(const Number& n, const Number& d) {
    return ExprNode(Monomial(std::u16string(1, sym::pi), n / d));
}

ExprNode ExprNode::plusInfinity() {
    return ExprNode(Number::plusInfinity());
}

// id must not be negative, because a function node is recognised by its kind being at least
// kNodeFunction.
ExprNode ExprNode::functionUnnormalized(int id, ExprNode argument) {
    ExprNode node(kNodeFunction + id, Number(1.0));
    node.children.push_back(std::move(argument));
    return node;
}

// Normalize rewrites the node in place, so callers should not assume that the result is still a
// function node.
ExprNode ExprNode::function(int id, ExprNode argument) {
    ExprNode node = functionUnnormalized(id, std::move(argument));
    Normalize(node);
    return node;
}

// In these shortcuts the argument is taken by value and moved all the way into the child vector,
// so a caller that passes a temporary pays for no copy.
ExprNode ExprNode::sin(ExprNode argument) {
    return function(fn::sin, std::move(argument));
}
ExprNode ExprNode::cos(ExprNode argument) {
    return function(fn::cos, std::move(argument));
}
ExprNode ExprNode::tan(ExprNode argument) {
    return function(fn::tan, std::move(argument));
}
ExprNode ExprNode::asin(ExprNode argument) {
    return function(fn::asin, std::move(argument));
}
ExprNode ExprNode::acos(ExprNode argument) {
    return function(fn::acos, std::move(argument));
}
ExprNode ExprNode::atan(ExprNode argument) {
    return function(fn::atan, std::move(argument));
}
ExprNode ExprNode::csc(ExprNode argument) {
    return function(fn::csc, std::move(argument));
}
ExprNode ExprNode::sec(ExprNode argument) {
    return function(fn::sec, std::move(argument));
}
ExprNode ExprNode::cot(ExprNode argument) {
    return function(fn::cot, std::move(argument));
}
ExprNode ExprNode::abs(ExprNode argument) {
    return function(fn::abs, std::move(argument));
}

ExprNode ExprNode::emptyList() {
    return ExprNode(kNodeList, Number(0.0));
}

ExprNode ExprNode::zeroList(std::size_t n) {
    ExprNode list = emptyList();
    // resize uses the default constructor, which gives plain zeros and charges no work.
    list.children.resize(n);
    return list;
}

ExprNode ExprNode::zeroMatrix(std::size_t rows, std::size_t columns) {
    ExprNode matrix = emptyList();
    // The template row is copied once per row, and copies do charge. For 2 rows of 3 columns that
    // is 2 for the outer list, 2 for the template and 2·(1 + 3) for each row, 20 units in all.
    matrix.children.assign(rows, zeroList(columns));
    return matrix;
}

// The bounds are stored in the order given, without being compared or normalised.
ExprNode ExprNode::interval(const Number& a, const Number& b) {
    ExprNode node(kNodeInterval, Number(0.0));
    node.children.emplace_back(a);
    node.children.emplace_back(b);
    return node;
}

// ---- Shape tests ----

bool ExprNode::isConstant() const {
    return isSum() && children.empty() && monomials.empty();
}
// The operators with a node use this test to switch to Number arithmetic. An infinite operand
// fails it and is therefore not handed over as a Number.
bool ExprNode::isPlainNumber() const {
    return isConstant() && value.isFinite();
}
bool ExprNode::isRealNumber() const {
    return isPlainNumber() && value.isReal();
}
bool ExprNode::isIntegerNumber() const {
    return isPlainNumber() && value.isInteger();
}
bool ExprNode::isPlusInfinity() const {
    return isConstant() && value.isPlusInfinity();
}
bool ExprNode::isMinusInfinity() const {
    return isConstant() && value.isMinusInfinity();
}

// The node's own value must be neutral, so that the monomial alone carries the meaning: 0 + 3x and
// 1·(3x) pass, but a product with value 3 and monomial x does not. merge relies on this when it
// takes the monomial and drops the rest.
bool ExprNode::isSingleMonomial() const {
    if (!children.empty() || monomials.size() != 1) return false;
    if (isSum()) return value.isZero();
    if (isProduct() || isPower()) return value.isOne();
    return false;
}

bool ExprNode::isVariable() const {
    return isSingleMonomial() && monomials[0].coefficient.isOne() && monomials[0].exponent.isOne();
}

bool ExprNode::isVariable(const std::u16string& name) const {
    return isVariable() && monomials[0].name == name;
}

bool ExprNode::isE() const {
    return isVariable(std::u16string(1, sym::e));
}

// Only kind and value are compared here and in isProductWithValue; monomials and children may
// still be present.
bool ExprNode::isSumWithValue(const Number& n) const {
    return isSum() && value == n;
}
bool ExprNode::isProductWithValue(const Number& n) const {
    return isProduct() && value == n;
}

bool ExprNode::isSimplePower() const {
    return isPower() && children.size() == 1 && monomials.empty();
}
bool ExprNode::isIntegerPower() const {
    return isSimplePower() && value.isInteger();
}
bool ExprNode::isSimplePower(const Number& exponent) const {
    return isSimplePower() && value == exponent;
}
// The exponent is not looked at, so both sin(x)^2 and sin(x)^-1 pass for fn::sin.
bool ExprNode::isSimplePowerOfFunction(int id) const {
    return isSimplePower() && children[0].isFunction(id);
}
bool ExprNode::isSimpleFunction() const {
    return isFunction() && children.size() == 1 && monomials.empty();
}

// The pointer refers into this node and is valid only until its monomials change.
const std::u16string* ExprNode::onlyMonomialName() const {
    return monomials.size() == 1 ? &monomials[0].name : nullptr;
}

// Returns the first match. A sum may hold x and x^2 side by side, so a name can occur more than
// once.
int ExprNode::monomialIndex(const std::u16string& name) const {
    for (std::size_t i = 0; i < monomials.size(); ++i) {
        if (monomials[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// A matrix is a list of equally long lists of non-list elements. The node
// itself must be a list too, so that a function node holding one vector is
// not taken for a matrix.
bool ExprNode::isMatrix() const {
    if (!isList() || children.empty()) return false;
    // Read before the first child is known to be a list; the loop below checks that row like the
    // others. For {{1, 2}, {3}} this gives 2 and the second row fails.
    const std::size_t columns = children[0].children.size();
    if (columns == 0) return false;
    for (const ExprNode& row : children) {
        if (!row.isList() || row.children.size() != columns) return false;
        for (const ExprNode& element : row.children) {
            if (element.isList()) return false;
        }
    }
    return true;
}

bool ExprNode::isNumericMatrix() const {
    if (!isMatrix()) return false;
    for (const ExprNode& row : children) {
        for (const ExprNode& element : row.children) {
            if (!element.isPlainNumber()) return false;
        }
    }
    return true;
}

// out is not cleared, and on failure it keeps what was added so far: {1, 2, x} appends 1 and 2,
// then returns false. An empty list returns true and adds nothing.
bool ExprNode::collectNumbers(std::vector<Number>& out) const {
    if (!isList()) return false;
    for (const ExprNode& element : children) {
        if (!element.isPlainNumber()) return false;
        out.push_back(element.value);
    }
    return true;
}

// ---- Merge ----

void ExprNode::merge(const ExprNode& source) {
    // This test comes first so that a single monomial of another kind, such as the sum 0 + 3x
    // going into a product, becomes a monomial and not a child. A power is excluded because it
    // keeps its base as a child. source must be another node than this one, as a vector cannot
    // insert its own range.
    if (source.isSingleMonomial() && !isPower()) {
        monomials.push_back(source.monomials[0]);
    } else if (source.kind == kind) {
        if (isSum()) {
            value += source.value;
        } else if (isProduct() || isPower()) {
            // For a power the value is the exponent, and exponents multiply: c^3 merged into an
            // empty power with value 2 gives c^6.
            value *= source.value;
        }
        // Nothing is combined yet: 2 + x merged with 3 + x gives value 5 and the monomial x twice,
        // which is why the builders normalise afterwards.
        monomials.insert(monomials.end(), source.monomials.begin(), source.monomials.end());
        children.insert(children.end(), source.children.begin(), source.children.end());
    } else {
        // A plain number merged into a product also lands here as a child, not as a factor of the
        // value.
        children.push_back(source);
    }
}

// Makes the same choices as the copying version but charges no work for what it moves. source is
// left hollow, so the operators that pass *this must assign it a new value afterwards.
void ExprNode::merge(ExprNode&& source) {
    if (source.isSingleMonomial() && !isPower()) {
        monomials.push_back(std::move(source.monomials[0]));
    } else if (source.kind == kind) {
        if (isSum()) {
            value += source.value;
        } else if (isProduct() || isPower()) {
            value *= source.value;
        }
        monomials.insert(monomials.end(), std::make_move_iterator(source.monomials.begin()),
                         std::make_move_iterator(source.monomials.end()));
        children.insert(children.end(), std::make_move_iterator(source.children.begin()),
                        std::make_move_iterator(source.children.end()));
    } else {
        children.push_back(std::move(source));
    }
}

// ---- Builders with a Number ----

ExprNode& ExprNode::operator+=(const Number& n) {
    if (isList()) {
        ForEachElement(*this, [&n](ExprNode& e) { e += n; });
    } else if (isSum()) {
        // Adding to the constant keeps the form, except where the constant
        // becomes 0 beside a lone child (0 + u is u) or stops being finite.
        value += n;
        // For example, -3 + sin(x) plus 3 leaves 0 beside a lone child and is normalised, while -3
        // + x plus 3 is already a proper sum.
        if (!value.isFinite() || (value.isZero() && monomials.empty() && children.size() == 1))
            Normalize(*this);
    } else {
        // n becomes the constant of the new sum, so 2·sin(x) plus 3 is a sum with value 3 and the
        // product as its child.
        ExprNode sum(kNodeSum, n);
        sum.merge(std::move(*this));
        Normalize(sum);
        *this = std::move(sum);
    }
    return *this;
}

ExprNode& ExprNode::operator-=(const Number& n) {
    if (isList()) {
        ForEachElement(*this, [&n](ExprNode& e) { e -= n; });
    } else if (isSum()) {
        value -= n;
        Normalize(*this);
    } else {
        // The subtraction is carried by the constant: sin(x) minus 3 starts from value -3.
        ExprNode sum(kNodeSum, -n);
        sum.merge(std::move(*this));
        Normalize(sum);
        *this = std::move(sum);
    }
    return *this;
}

ExprNode& ExprNode::operator*=(const Number& n) {
    if (isList()) {
        ForEachElement(*this, [&n](ExprNode& e) { e *= n; });
    } else if (isProduct() || isPlainNumber()) {
        // Multiplying by 1 skips Normalize as well, so the node stays exactly as it was.
        if (!n.isOne()) {
            value *= n;
            Normalize(*this);
        }
    } else {
        // Sums with more than a constant, powers, functions and infinite constants arrive here; (x
        // + 2) times 3 becomes a product with value 3 and the sum as child.
        ExprNode product(kNodeProduct, n);
        product.merge(std::move(*this));
        Normalize(product);
        *this = std::move(product);
    }
    return *this;
}

ExprNode& ExprNode::operator/=(const Number& n) {
    if (isList()) {
        ForEachElement(*this, [&n](ExprNode& e) { e /= n; });
    } else if (isProduct() || isPlainNumber()) {
        value /= n;
        Normalize(*this);
    } else {
        // Division becomes a factor: dividing sin(x) by 4 gives a product with value 1/4.
        ExprNode product(kNodeProduct, Number(1.0) / n);
        product.merge(std::move(*this));
        Normalize(product);
        *this = std::move(product);
    }
    return *this;
}

// Lists are negated element by element, products through their value, and the rest by multiplying
// with -1, which turns a plain 5 into -5 and wraps x + 2 in a product.
void ExprNode::negate() {
    if (isList()) {
        ForEachElement(*this, [](ExprNode& e) { e.negate(); });
    } else if (isProduct()) {
        value.negate();
        Normalize(*this);
    } else {
        *this *= Number(-1.0);  // normalises
    }
}

// ---- Builders with a node ----

ExprNode& ExprNode::operator+=(const ExprNode& b) {
    if (&b == this) {
        const ExprNode copy(b);  // a += a: the merge below moves from *this
        return *this += copy;
    }
    if (b.isPlainNumber()) return *this += b.value;
    if (isPlainNumber()) {
        // The number must be saved before b overwrites this node. Swapping the operands also lets
        // a number on the left reach a list on the right: 3 + {1, 2} becomes {1, 2} + 3 = {4, 5}.
        const Number n = value;
        *this = b;
        return *this += n;
    }
    // {1, 2} + {3, 4} gives {4, 6}. Lists of different lengths fall through and become two
    // children of the sum below.
    if (ElementWiseInPlace(*this, b, [](const ExprNode& x, const ExprNode& y) { return x + y; })) {
        return *this;
    }
    ExprNode sum(kNodeSum, Number(0.0));
    sum.merge(std::move(*this));
    sum.merge(b);
    Normalize(sum);
    *this = std::move(sum);
    return *this;
}

ExprNode& ExprNode::operator-=(const ExprNode& b) {
    if (&b == this) {
        const ExprNode copy(b);  // a -= a: the merge below moves from *this
        return *this -= copy;
    }
    if (b.isPlainNumber()) return *this -= b.value;
    if (isPlainNumber()) {
        // Subtraction cannot simply swap its operands, so b is negated before the number is added:
        // 5 - {1, 2} is {-1, -2} + 5 = {4, 3}.
        const Number n = value;
        *this = -b;
        return *this += n;
    }
    if (ElementWiseInPlace(*this, b, [](const ExprNode& x, const ExprNode& y) { return x - y; })) {
        return *this;
    }
    ExprNode sum(kNodeSum, Number(0.0));
    sum.merge(std::move(*this));
    sum.merge(NegatedForMerge(b));
    Normalize(sum);
    *this = std::move(sum);
    return *this;
}

ExprNode& ExprNode::operator*=(const ExprNode& b) {
    if (&b == this) {
        const ExprNode copy(b);  // a *= a: the merge below moves from *this
        return *this *= copy;
    }
    if (b.isPlainNumber()) return *this *= b.value;
    if (isPlainNumber()) {
        // Swapping is allowed because one factor is a number: 2·{1, 2} is computed as {1, 2}·2 =
        // {2, 4}.
        const Number n = value;
        *this = b;
        return *this *= n;
    }
    if (ElementWiseInPlace(*this, b, [](const ExprNode& x, const ExprNode& y) { return x * y; })) {
        return *this;
    }
    // The product starts from 1, the neutral factor, so that flattening a product operand leaves
    // that operand's value unchanged.
    ExprNode product(kNodeProduct, Number(1.0));
    product.merge(std::move(*this));
    product.merge(b);
    Normalize(product);
    *this = std::move(product);
    return *this;
}

ExprNode& ExprNode::operator/=(const ExprNode& b) {
    if (&b == this) {
        const ExprNode copy(b);  // a /= a: the merge below moves from *this
        return *this /= copy;
    }
    if (b.isPlainNumber()) return *this /= b.value;
    if (ElementWiseInPlace(*this, b, [](const ExprNode& x, const ExprNode& y) { return x / y; })) {
        return *this;
    }
    ExprNode product(kNodeProduct, Number(1.0));
    // There is no swap as in multiplication, since 5/x is not x/5. The number is written straight
    // into the value because merge would add it as a child.
    if (isPlainNumber()) {
        product.value = value;
    } else {
        product.merge(std::move(*this));
    }
    product.merge(ReciprocalForMerge(b));
    Normalize(product);
    *this = std::move(product);
    return *this;
}

bool ApplyElementWise(const ExprNode& a, const ExprNode& b, const NodeOperation& op,
                      ExprNode& result) {
    if (!a.isList()) return false;
    // Two empty lists pass and give an empty list.
    if (b.isList() && b.children.size() != a.children.size()) return false;
    DepthGuard guard;
    const bool interval = a.kind == kNodeInterval || b.kind == kNodeInterval;
    ExprNode out(interval ? kNodeInterval : kNodeList, Number(0.0));
    out.children.reserve(a.children.size());
    for (std::size_t i = 0; i < a.children.size(); ++i) {
        // Once the guard or the budget fails, elements of a are copied unchanged, so the result
        // keeps its length and the function still returns true.
        if (!guard.ok() || !spendWork()) {
            // Out of budget: keep the element as it is; the calculation fails.
            out.children.push_back(a.children[i]);
            continue;
        }
        // For a matrix the elements are rows, so an op such as x + y comes back into this function
        // one level deeper, which is the nesting the guard counts.
        out.children.push_back(op(a.children[i], b.isList() ? b.children[i] : b));
    }
    // Assigned only after the last read of a and b, so result may be the same node as either of
    // them.
    result = std::move(out);
    return true;
}

// ---- Steps of the canonical simplification ----

namespace {

// Monomials that may combine share a name and, in a sum, an exponent.
int CompareCombineKeys(const Monomial& m, const Monomial& n, bool sameExponent) {
    // In a product the name alone decides, which puts x^2 and x^3 in one group; in a sum they stay
    // apart.
    const int c = m.name.compare(n.name);
    if (c != 0 || !sameExponent) return c;
    return CompareNumbers(m.exponent, n.exponent);
}

}  // namespace

// In a sum  a·x^k + b·x^k = (a + b)·x^k;  in a product  a·x^j · b·x^k = (a·b)·x^(j + k).
// Each group is folded into its first member, which keeps its place.
bool ExprNode::combineLikeMonomials() {
    if ((!isSum() && !isProduct()) || monomials.size() < 2) return false;
    const bool sum = isSum();
    const auto groups = GroupsOfEqualKeys(monomials.size(), [&](std::size_t i, std::size_t j) {
        return CompareCombineKeys(monomials[i], monomials[j], sum);
    });
    // Merged monomials are only marked for now, because the groups refer to monomials by index and
    // erasing one would shift the others.
    std::vector<bool> removed(monomials.size(), false);
    bool changed = false;
    for (const std::vector<std::size_t>& group : groups) {
        Monomial& first = monomials[group[0]];
        for (std::size_t g = 1; g < group.size(); ++g) {
            const Monomial& other = monomials[group[g]];
            if (sum) {
                // A NaN exponent equals nothing, not even itself.
                if (!(first.exponent == other.exponent)) continue;
                // 2x + 3x becomes 5x. A coefficient that reaches 0, as in 2x + (-2)x, stays in the
                // list as a zero monomial; this step does not drop it.
                first.coefficient += other.coefficient;
            } else {
                first.coefficient *= other.coefficient;
                // 2x · 3x^2 becomes 6x^3, and x · x^-1 is left as x^0.
                first.exponent += other.exponent;
            }
            removed[group[g]] = true;
            changed = true;
        }
    }
    if (changed) {
        std::size_t kept = 0;
        // Closes the gaps while keeping the order. With the second of three removed, the third
        // moves to index 1 and the list shrinks to 2; the index check avoids moving an element
        // onto itself.
        for (std::size_t i = 0; i < monomials.size(); ++i) {
            if (removed[i]) continue;
            if (kept != i) monomials[kept] = std::move(monomials[i]);
            ++kept;
        }
        monomials.resize(kept);
    }
    return changed;
}

bool ExprNode::canonicalSort() {
    // In powers and lists the position of a child carries meaning, so they must not be reordered.
    if (!isSum() && !isProduct()) return false;
    // The work is charged before sorting. When the budget is spent, the order stays as it was, yet
    // the answer is still true, because true only says that the node is a sum or product.
    if (!spendWork(SortingWork(monomials.size()) + SortingWork(children.size()))) return true;
    // std::sort needs a strict ordering from both comparison functions and does not keep the
    // relative order of elements they treat as equal.
    std::sort(monomials.begin(), monomials.end(), MonomialBefore);
    std::sort(children.begin(), children.end(), ChildBefore);
    return true;
}

}  // namespace vellmark
