// Factoring: splitting off the content, walking products and sums, and the
// Euclidean gcd of polynomials.
#include "engine/algebra/factor.h"

#include "engine/algebra/dense_poly.h"
#include "engine/algebra/polynomial.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {

namespace {

// The numeric coefficient and the monomials of a term TermGcd understands.
struct TermParts {
    Number coefficient{1.0};
    std::vector<Monomial> monomials;
};

// Flattens a term into one coefficient and a list of monomials with coefficient 1, so TermGcd can
// compare names and exponents alone. The product 2·(3x)·y becomes 6 with x and y.
bool ReadTerm(const ExprNode& node, TermParts& parts) {
    if (node.isPlainNumber()) {
        parts.coefficient = node.value;
        return true;
    }
    if (!node.isSingleMonomial() && !node.isProductWithoutChildren()) return false;
    // A single monomial is stored as a sum, whose value is an addend and not a factor; multiplying
    // by it would wipe out the coefficient. A product's value is a factor and counts.
    parts.coefficient = node.isSum() ? Number(1.0) : node.value;
    for (const Monomial& m : node.monomials) {
        parts.coefficient *= m.coefficient;
        parts.monomials.emplace_back(m.name, Number(1.0), m.exponent);
    }
    return true;
}

// The integer gcd of a value and all monomial coefficients; 1 as soon as one
// of them is not an integer.
double CoefficientGcd(const ExprNode& f) {
    if (!f.value.isInteger()) return 1.0;
    // The constant term seeds the gcd: for 4x^2 + 6x + 8 it goes 8, then 4, then 2.
    double g = f.value.realValue();
    for (const Monomial& m : f.monomials) {
        if (!m.coefficient.isInteger()) return 1.0;
        g = Gcd(g, m.coefficient.realValue());
    }
    return g;
}

// Expanding the quotient carries the division into each term, so 6x + 4 with content 2 leaves the
// primitive 3x + 2.
ContentParts WithContent(const ExprNode& f, ExprNode content) {
    ContentParts parts;
    parts.primitive = Expand(f / content);
    parts.content = std::move(content);
    parts.found = true;
    return parts;
}

// The content keeps its initial 1, so callers can multiply by it without testing `found`.
ContentParts NoContent(const ExprNode& f) {
    ContentParts parts;
    parts.primitive = f;
    return parts;
}

// The exponent of the monomial named `name` in a product child, when it is
// an integer.
Monomial* IntegerPowerIn(ExprNode& product, const std::u16string& name) {
    if (!product.isProduct()) return nullptr;
    const int index = product.monomialIndex(name);
    if (index < 0) return nullptr;
    Monomial& m = product.monomials[static_cast<std::size_t>(index)];
    // The pointer leads into `product` itself: CancelCommonPower lowers the exponent through it,
    // so the monomial list must not change in between.
    return m.exponent.isInteger() ? &m : nullptr;
}

// The coefficient of the highest power: the value of a plain number, the
// coefficient of the first monomial otherwise (1 when there is none).
Number LeadingCoefficient(const ExprNode& p) {
    if (p.isPlainNumber()) return p.value;
    if (p.monomials.empty()) return Number(1.0);
    // Relies on the canonical descending order, in which the first monomial has the highest power.
    return p.monomials.front().coefficient;
}

// Remainder of a by b in exact dense arithmetic; 0 when either is not a
// polynomial in x alone.
ExprNode DenseRemainder(const ExprNode& a, const ExprNode& b, const std::u16string& x) {
    std::vector<Number> dividend;
    std::vector<Number> divisor;
    if (!DenseCoefficients(a, x, dividend) || !DenseCoefficients(b, x, divisor)) return ExprNode();
    // A dividend of lower degree is its own remainder. In PolynomialGcd this merely swaps the two
    // operands, so they may be passed in either order.
    if (dividend.size() < divisor.size()) return a;
    std::vector<Number> quotient;
    std::vector<Number> remainder;
    if (!DenseDivide(std::move(dividend), divisor, quotient, remainder)) return ExprNode();
    // Rebuilding the node drops zero entries, so when this remainder becomes the next divisor its
    // dense array starts with a non-zero entry, as DenseDivide requires.
    return PolynomialFromDense(remainder, x);
}

bool IsPlainZero(const ExprNode& node) {
    return node.isPlainNumber() && node.value.isZero();
}

}  // namespace

// Splits off the content, factors the primitive part and multiplies the content back. For 6x^2 +
// 12x + 6 the content is 6 and x^2 + 2x + 1 is what gets factored. When depth or budget runs out
// the node comes back as it was, which is still a correct value.
ExprNode Factor(const ExprNode& node, const std::u16string& x) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return node;
    if (node.isPower() && node.children.size() == 1 && node.monomials.empty()) {
        // The exponent stays outside: (x^2 - 1)^3 has its base factored once instead of being
        // multiplied out.
        return PowerByNumber(Factor(node.children[0], x), node.value);
    }

    const ContentParts split = ContentSplit(node);
    const ExprNode& primitive = split.primitive;
    ExprNode r;
    if (IsPolynomialShape(primitive)) {
        std::optional<ExprNode> factors = KroneckerFactor(primitive, x);
        r = factors ? std::move(*factors) : primitive;
    } else if (primitive.isProduct() || primitive.isSum()) {
        // The same node with every child factored; coefficient, value and
        // monomials kept.
        r = ExprNode(primitive.kind, primitive.value);
        r.monomials = primitive.monomials;
        for (const ExprNode& child : primitive.children) r.children.push_back(Factor(child, x));
        // A factored child may have changed its kind, for example from a sum to a product, so the
        // parent has to be brought back to normal form.
        Normalize(r);
    } else {
        r = primitive;
    }
    return r * split.content;
}

// Tries the shapes from simplest to most general; the fraction case at the end is reached when the
// node is neither a number, a monomial nor a polynomial.
ContentParts ContentSplit(const ExprNode& node) {
    if (node.isPlainNumber()) {
        ContentParts parts = NoContent(node);
        parts.found = true;
        return parts;
    }
    if (node.isSingleMonomial()) {
        const Monomial& m = node.monomials[0];
        ContentParts parts;
        // 5x^3 splits into the content 5 and the primitive x^3; the power stays in the primitive
        // here, unlike in PolynomialContent.
        parts.content = ExprNode(m.coefficient);
        parts.primitive = ExprNode(Monomial(m.name, Number(1.0), m.exponent));
        parts.found = true;
        return parts;
    }
    if (IsPolynomialShape(node)) return PolynomialContent(node);
    if (IsPolynomialWithProductTerms(node)) return NoContent(node);

    // Functions are left whole, so tan(x) is not rewritten as sin(x)/cos(x) while factoring.
    FractionParts fraction = SplitFraction(node, false);
    if (!fraction.found) return NoContent(node);
    CancelCommonPower(fraction.numerator, fraction.denominator);
    ContentParts parts;
    parts.primitive = fraction.numerator / fraction.denominator;
    // Set for the denominator alone, even if no power cancelled; the content remains 1.
    parts.found = true;
    return parts;
}

ContentParts PolynomialContent(const ExprNode& node) {
    // With a constant term the variable cannot be common to all terms, so the numeric gcd is the
    // whole content.
    if (!node.value.isZero()) {
        const double g = CoefficientGcd(node);
        if (g == 1.0) return NoContent(node);
        return WithContent(node, ExprNode(Number(g)));
    }
    if (node.monomials.empty()) return NoContent(node);
    // Without a constant term the gcd is folded over whole terms: 6x^3 + 4x^2 gives 2x^2 and
    // leaves 3x + 2. The check above guarantees that there is a first monomial.
    ExprNode g(node.monomials[0]);
    for (std::size_t i = 1; i < node.monomials.size(); ++i) {
        g = TermGcd(g, ExprNode(node.monomials[i]));
    }
    if (NumericallyEquals(g, Number(1.0))) return NoContent(node);
    return WithContent(node, std::move(g));
}

ExprNode TermGcd(const ExprNode& a, const ExprNode& b) {
    TermParts pa;
    TermParts pb;
    if (!ReadTerm(a, pa) || !ReadTerm(b, pb)) return ExprNode(Number(1.0));
    // Non-integer coefficients count as 1, but shared variables are still found: 0.5x^2 and x have
    // the common factor x.
    const bool integral = pa.coefficient.isInteger() && pb.coefficient.isInteger();
    ExprNode result(
        Number(integral ? Gcd(pa.coefficient.realValue(), pb.coefficient.realValue()) : 1.0));
    for (const Monomial& ma : pa.monomials) {
        for (const Monomial& mb : pb.monomials) {
            if (ma.name != mb.name) continue;
            const Number& smaller = mb.exponent < ma.exponent ? mb.exponent : ma.exponent;
            result.monomials.emplace_back(ma.name, Number(1.0), smaller);
            break;
        }
    }
    // The node began as a plain number, to which monomials would be added. As a product, 2 and x^2
    // mean 2x^2 and not 2 + x^2.
    if (!result.monomials.empty()) result.kind = kNodeProduct;
    Normalize(result);
    return result;
}

ExprNode PolynomialGcd(const ExprNode& a, const ExprNode& b, const std::u16string& x) {
    // Two zeros have no leading coefficient to divide by, so this case must leave before the final
    // division.
    if (NumericallyEquals(a, Number(0.0)) && NumericallyEquals(b, Number(0.0))) return ExprNode();
    ExprNode dividend = a;
    ExprNode divisor = b;
    // Replaces the pair (a, b) by (b, a mod b) until the remainder vanishes. For x^2 - 1 and x^2 -
    // 2x + 1 the remainders are 2x - 2 and 0.
    while (!IsPlainZero(divisor) && spendWork()) {
        ExprNode remainder = DenseRemainder(dividend, divisor, x);
        dividend = std::move(divisor);
        divisor = std::move(remainder);
    }
    // Dividing by the leading coefficient makes the gcd monic: 2x - 2 becomes x - 1.
    return Expand(dividend / LeadingCoefficient(dividend));
}

bool CancelCommonPower(ExprNode& p, ExprNode& q) {
    // A constant term in p holds no variable, so there would be no power common to all terms.
    if (!p.isSum() || !p.value.isZero() || p.children.empty()) return false;
    if (!q.isSingleMonomial() || !q.monomials[0].exponent.isInteger()) return false;
    const std::u16string name = q.monomials[0].name;
    // Every term of p must hold the variable, or the cancellation would
    // divide only some of them.
    for (const Monomial& m : p.monomials) {
        if (m.name != name) return false;
    }
    // The pointers are gathered first and exponents changed later, so a child that does not fit
    // leaves p and q untouched.
    std::vector<Monomial*> powers;
    Number least = q.monomials[0].exponent;
    for (ExprNode& child : p.children) {
        Monomial* m = IntegerPowerIn(child, name);
        if (m == nullptr) return false;
        if (m->exponent < least) least = m->exponent;
        powers.push_back(m);
    }
    if (least == Number(0.0)) return false;
    // Lowering the exponents by the same amount above and below keeps the quotient: (x^3·y +
    // x^2·z) / x^4 has the least power 2 and becomes (x·y + z) / x^2.
    for (Monomial* m : powers) m->exponent -= least;
    for (Monomial& m : p.monomials) m.exponent -= least;
    q.monomials[0].exponent -= least;
    // Normalising must wait until the pointers in `powers` are done with, since it may rearrange
    // the children they lead into.
    Normalize(p);
    Normalize(q);
    return true;
}

}  // namespace vellmark
