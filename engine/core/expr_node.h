#pragma once
// Expression trees: the flat node that holds a numeric part, monomials and
// sub-expressions side by side, with the arithmetic builders that combine
// nodes and end in canonical simplification.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/number.h"
#include "engine/core/symbols.h"

namespace vellmark {

// Node kinds; a function node is kNodeFunction + its FunctionId.
using NodeKind = int;
inline constexpr NodeKind kNodeSum = '+';       // value + monomials + children
inline constexpr NodeKind kNodeProduct = '*';   // value * monomials * children
inline constexpr NodeKind kNodePower = '^';     // c^value, or the tower c0^(c1^...)
inline constexpr NodeKind kNodeList = 76;       // {a, b, ...}; a matrix is a list of lists
inline constexpr NodeKind kNodeInterval = 86;   // closed range [first, second]
inline constexpr NodeKind kNodeFunction = 256;  // + FunctionId

// coefficient * name^exponent.
struct Monomial {
    std::u16string name;
    Number coefficient{1.0};
    Number exponent{1.0};

    Monomial() = default;
    Monomial(std::u16string n, Number c = Number(1.0), Number e = Number(1.0))
        : name(std::move(n)), coefficient(std::move(c)), exponent(std::move(e)) {}

    // True for the one-character names sym::pi and sym::e, reserved for the
    // constants pi and Euler's number.
    bool isConstantName() const;
    bool operator==(const Monomial& other) const;
};

class ExprNode {
  public:
    std::vector<ExprNode> children;
    std::vector<Monomial> monomials;
    Number value;
    NodeKind kind = kNodeSum;

    // ---- Construction ----
    // Building or copying a node charges the work budget two units per node
    // and monomial (one for building, one for the later freeing); moves are
    // free.
    // The plain number 0.
    ExprNode() = default;
    // Plain number (sum kind) holding n.
    explicit ExprNode(const Number& n);
    // A node of `kind` with `value` and nothing else.
    ExprNode(NodeKind k, const Number& v);
    ExprNode(const ExprNode& other);
    ExprNode(ExprNode&& other) noexcept = default;
    ExprNode& operator=(const ExprNode& other);
    ExprNode& operator=(ExprNode&& other) noexcept = default;
    ~ExprNode() = default;
    // Exponent 0: the plain number equal to the coefficient; coefficient 0:
    // the plain number 0; otherwise a sum (value 0) holding the monomial.
    explicit ExprNode(const Monomial& m);

    static ExprNode variable(char16_t name);
    static ExprNode variable(const std::u16string& name);
    // (n/d)*pi as the monomial pi with coefficient n/d.
    static ExprNode piMultiple(const Number& n, const Number& d);
    // The constant +inf.
    static ExprNode plusInfinity();
    // Function node (kind 256 + id, value 1) with `argument` as its only
    // child, normalised.
    static ExprNode function(int id, ExprNode argument);
    // The same node left as built (not normalised).
    static ExprNode functionUnnormalized(int id, ExprNode argument);
    // Normalised shortcuts.
    static ExprNode sin(ExprNode argument);
    static ExprNode cos(ExprNode argument);
    static ExprNode tan(ExprNode argument);
    static ExprNode asin(ExprNode argument);
    static ExprNode acos(ExprNode argument);
    static ExprNode atan(ExprNode argument);
    static ExprNode csc(ExprNode argument);
    static ExprNode sec(ExprNode argument);
    static ExprNode cot(ExprNode argument);
    static ExprNode abs(ExprNode argument);
    // Lists: empty (kind 76, value 0), n plain zeros, r lists of c zeros.
    static ExprNode emptyList();
    static ExprNode zeroList(std::size_t n);
    static ExprNode zeroMatrix(std::size_t rows, std::size_t columns);
    // Interval (kind 86) from a to b.
    static ExprNode interval(const Number& a, const Number& b);

    // ---- Queries ----
    std::size_t childCount() const { return children.size(); }
    std::size_t monomialCount() const { return monomials.size(); }
    // kind - 256 for a function node, -1 otherwise.
    int functionId() const { return kind >= kNodeFunction ? kind - kNodeFunction : -1; }
    ExprNode& operator[](std::size_t i) { return children[i]; }
    const ExprNode& operator[](std::size_t i) const { return children[i]; }

    // Kind tests.
    bool isSum() const { return kind == kNodeSum; }
    bool isProduct() const { return kind == kNodeProduct; }
    bool isPower() const { return kind == kNodePower; }
    bool isFunction() const { return kind >= kNodeFunction; }
    bool isFunction(int id) const { return kind == kNodeFunction + id; }
    // List or interval (kind 76 or 86).
    bool isList() const { return kind == kNodeList || kind == kNodeInterval; }
    // Kind 86 with exactly two children.
    bool isInterval() const { return kind == kNodeInterval && children.size() == 2; }

    // Shape tests.
    // Sum with no children and no monomials (any kind of value).
    bool isConstant() const;
    // A constant whose value is finite.
    bool isPlainNumber() const;
    bool isRealNumber() const;
    bool isIntegerNumber() const;
    bool isPlusInfinity() const;
    bool isMinusInfinity() const;
    // No children, one monomial, value 0 for a sum or 1 for a product or power.
    bool isSingleMonomial() const;
    // Single monomial with coefficient 1 and exponent 1.
    bool isVariable() const;
    bool isVariable(const std::u16string& name) const;
    // The variable e (Euler's number).
    bool isE() const;
    bool isSumWithValue(const Number& n) const;
    bool isProductWithValue(const Number& n) const;
    bool isProductWithoutChildren() const { return isProduct() && children.empty(); }
    bool hasShape(std::size_t monomialCount, std::size_t childCount) const {
        return monomials.size() == monomialCount && children.size() == childCount;
    }
    // Power with exactly one child and no monomials.
    bool isSimplePower() const;
    // ... whose exponent is an integer.
    bool isIntegerPower() const;
    // ... whose exponent equals `exponent`.
    bool isSimplePower(const Number& exponent) const;
    // ... whose child is a function node of `id`.
    bool isSimplePowerOfFunction(int id) const;
    // Function node with exactly one child and no monomials.
    bool isSimpleFunction() const;
    // 0 for a sum, 1 for every other kind.
    Number identity() const { return Number(kind == kNodeSum ? 0.0 : 1.0); }
    bool valueDiffersFromIdentity() const { return value != identity(); }

    // The name of the only monomial; nullptr unless there is exactly one.
    const std::u16string* onlyMonomialName() const;
    // Index of the monomial with exactly this name, -1 when none.
    int monomialIndex(const std::u16string& name) const;

    // At least one child; the first has c >= 1 children; every child is a
    // list with exactly c children, none of which is a list.
    bool isMatrix() const;
    // The same with every element a plain number.
    bool isNumericMatrix() const;
    // Appends the values of a list whose elements are all plain numbers;
    // false at the first element that is not one.
    bool collectNumbers(std::vector<Number>& out) const;

    // ---- Builders ----
    // The basic step of every builder: append a single monomial, flatten a
    // node of the same kind, or add the source as a child.
    void merge(const ExprNode& source);
    void merge(ExprNode&& source);

    // Node with a Number.
    ExprNode& operator+=(const Number& n);
    ExprNode& operator-=(const Number& n);
    ExprNode& operator*=(const Number& n);
    ExprNode& operator/=(const Number& n);
    friend ExprNode operator+(ExprNode a, const Number& n) { return a += n; }
    friend ExprNode operator-(ExprNode a, const Number& n) { return a -= n; }
    friend ExprNode operator*(ExprNode a, const Number& n) { return a *= n; }
    friend ExprNode operator/(ExprNode a, const Number& n) { return a /= n; }

    // Negation, in place and copying.
    void negate();
    ExprNode operator-() const {
        ExprNode copy(*this);
        copy.negate();
        return copy;
    }

    // Node with node.
    ExprNode& operator+=(const ExprNode& b);
    ExprNode& operator-=(const ExprNode& b);
    ExprNode& operator*=(const ExprNode& b);
    ExprNode& operator/=(const ExprNode& b);
    friend ExprNode operator+(ExprNode a, const ExprNode& b) { return a += b; }
    friend ExprNode operator-(ExprNode a, const ExprNode& b) { return a -= b; }
    friend ExprNode operator*(ExprNode a, const ExprNode& b) { return a *= b; }
    friend ExprNode operator/(ExprNode a, const ExprNode& b) { return a /= b; }

    // ---- Steps of the canonical simplification ----
    // Sums and products with at least two monomials: equal names (and, in a
    // sum, equal exponents) are combined. True when anything changed.
    bool combineLikeMonomials();
    // Sums and products: monomials and children put in the canonical order
    // (engine/core/canonical_order.h). True when it applied (the node is a sum
    // or product).
    bool canonicalSort();
};

// Two-operand builder used for element-wise application.
using NodeOperation = std::function<ExprNode(const ExprNode&, const ExprNode&)>;

// Applies `op` element by element when `a` is a list: with a list `b` of the
// same length pairwise, with any other `b` to every element. The result is an
// interval when a or b is one, a list otherwise. False (result untouched) when
// `a` is not a list or the lengths differ.
bool ApplyElementWise(const ExprNode& a, const ExprNode& b, const NodeOperation& op,
                      ExprNode& result);

}  // namespace vellmark
