/*
 * Turns an expression tree into one line of text, appended to a string the caller owns. The public
 * functions build a short-lived LinearWriter, whose node() tests the kind of a node and passes it
 * to sum(), product() or power(); these write the node's own monomials and value and come back to
 * node() one level deeper for the children. The mode chosen at construction governs both how
 * digits are written and how coefficients and exponents are compared with 1, 2 or 0.5, so layout
 * and digits follow the same view of a number. Output is strictly in call order: the methods share
 * one string and write separators themselves.
 */
#include "present/text/expr_text.h"

#include <cmath>

#include "engine/core/function_id.h"
#include "engine/lang/builtins.h"
#include "present/text/number_text.h"

namespace vellmark {
namespace {

// Widens byte by byte, so the text must be 7-bit ASCII; a UTF-8 sequence would come out as several
// wrong units.
void AppendAscii(std::u16string& text, const char* ascii) {
    for (const char* p = ascii; *p != '\0'; ++p) text.push_back(static_cast<char16_t>(*p));
}

// Where a number stands decides whether its exact text needs parentheses.
enum class NumberPlace {
    Alone,        // a term of a sum, a plain number, a list element
    Coefficient,  // multiplies what follows it
    Exponent,     // follows '^'
};

class LinearWriter {
  public:
    // Asking for the typed form without exact numbers has no effect, so code that tests asTyped_
    // can rely on exact_ being set too.
    LinearWriter(std::u16string& text, const LinearTextOptions& options)
        : text_(text),
          exact_(options.exactNumbers),
          fractions_(options.fractions),
          asTyped_(options.exactNumbers && options.asTyped) {}

    void node(const ExprNode& node, int depth);
    void monomial(const Monomial& m);

  private:
    // The default form of the number's real value, or in exact mode its full
    // text, parenthesised as its place needs.
    void number(const Number& n, NumberPlace place);
    void exactNumber(const Number& n);
    void overflowedNumber(const Number& n);
    void exactReal(const Number& n);
    // A double in the form of the mode: the default form, or the exact text.
    void digits(double d);
    static bool exactNeedsParentheses(const Number& n, NumberPlace place);
    // n equals k: by real value in the caption form, as a whole number in the
    // exact form (so a complex 1+2i is not taken for 1).
    bool equals(const Number& n, double k) const { return exact_ ? n == k : n.realValue() == k; }
    bool positive(const Number& n) const { return exact_ ? n > 0.0 : n.realValue() > 0.0; }
    bool negative(const Number& n) const { return exact_ ? n < 0.0 : n.realValue() < 0.0; }

    void sum(const ExprNode& node, int depth);
    void product(const ExprNode& node, int depth);
    void power(const ExprNode& node, int depth);
    void joined(const std::vector<ExprNode>& children, char16_t separator, int depth);
    void namePart(const Monomial& m, const Number& exponent);

    // A reference to the caller's string, which must outlive the writer and may already hold text.
    std::u16string& text_;
    bool exact_;
    bool fractions_;
    bool asTyped_;
};

void LinearWriter::digits(double d) {
    if (exact_)
        ExactDoubleText(text_, d);
    else
        FormatDouble(text_, d);
}

// The caption form leaves here early with the bare real value, so place matters only in exact
// mode.
void LinearWriter::number(const Number& n, NumberPlace place) {
    if (!exact_) {
        FormatDouble(text_, n.realValue());
        return;
    }
    const bool parenthesise = exactNeedsParentheses(n, place);
    if (parenthesise) text_.push_back(u'(');
    exactNumber(n);
    if (parenthesise) text_.push_back(u')');
    // A named value (Indeterminate) must not run into the name it multiplies.
    const char16_t last = text_.empty() ? u' ' : text_.back();
    if (place == NumberPlace::Coefficient &&
        ((last >= u'a' && last <= u'z') || (last >= u'A' && last <= u'Z')))
        text_.push_back(u'*');
}

// Brackets keep a number together where its neighbour would otherwise split it. As an exponent, -3
// becomes (-3). As a coefficient, a real number needs none, 2i needs none, but 1+2i has a real
// part and i/2 has a fraction, so both are enclosed. Non-finite values stay bare in every place.
bool LinearWriter::exactNeedsParentheses(const Number& n, NumberPlace place) {
    if (!n.isFinite() || place == NumberPlace::Alone) return false;
    if (place == NumberPlace::Exponent) return !n.isPlainReal() || n.realValue() < 0.0;
    // A coefficient: a pure imaginary without a fraction (2i) reads right as it is.
    if (!n.isComplex()) return false;
    return n.realValue() != 0.0 || n.imagPart().isFraction();
}

void LinearWriter::exactReal(const Number& n) {
    double numerator = 0.0, denominator = 1.0;
    if (FractionToShow(n, fractions_, numerator, denominator)) {
        digits(numerator);
        text_.push_back(u'/');
        digits(denominator);
        return;
    }
    digits(n.realValue());
}

// Works from the doubles alone. NaN must be tested first: it fails every comparison, so a NaN real
// part with a zero imaginary part would otherwise be written as ∞.
void LinearWriter::overflowedNumber(const Number& n) {
    const double re = n.realValue();
    const double im = n.imagValue();
    if (std::isnan(re) || std::isnan(im)) {
        AppendAscii(text_, "Indeterminate");
    } else if (im == 0.0) {
        if (re < 0.0) text_.push_back(u'-');
        text_.push_back(sym::infinity);
    } else {
        AppendAscii(text_, "ComplexInfinity");
    }
}

// The order of the tests matters. The overflow case comes first because such a number still counts
// as finite and would otherwise reach exactReal() or the complex branches with an infinite double.
void LinearWriter::exactNumber(const Number& n) {
    if (n.isFinite() && !(std::isfinite(n.realValue()) && std::isfinite(n.imagValue()))) {
        // A finite number whose doubles overflowed reads as the value it became.
        overflowedNumber(n);
    } else if (n.isPlusInfinity()) {
        text_.push_back(sym::infinity);
    } else if (n.isMinusInfinity()) {
        text_.push_back(u'-');
        text_.push_back(sym::infinity);
    } else if (n.isComplexInfinity()) {
        AppendAscii(text_, "ComplexInfinity");
    } else if (!n.isFinite()) {
        AppendAscii(text_, "Indeterminate");
    } else if (!n.isComplex()) {
        exactReal(n);
    } else if (double d = 1.0; ComplexCommonDenominator(n, d)) {
        // (a+ci)/d, the form that reads back exactly.
        text_.push_back(u'(');
        // For 1/2+i/3 with d = 6 the parts become 1*(6/2) = 3 and 1*(6/3) = 2; the nested call
        // writes 3+2i and the whole reads (3+2i)/6.
        exactNumber(Number(n.reNum() * (d / n.reDen()), n.imNum() * (d / n.imDen())));
        text_ += u")/";
        digits(d);
    } else {
        const Number re = n.realPart();
        const Number im = n.imagPart();
        if (!re.isZero()) {
            exactReal(re);
            // A negative imaginary part brings its own minus sign, so only a positive one needs a
            // joining sign.
            if (im > 0.0) text_.push_back(u'+');
        }
        // The imaginary part as p·i/q: i, -i, 3i, i/2, -3i/4.
        double p = im.realValue(), q = 1.0;
        im.fractionParts(p, q);
        // A factor of 1 or -1 is reduced to its sign, giving i or -i rather than 1i or -1i.
        if (p == -1.0) {
            text_.push_back(u'-');
        } else if (p != 1.0) {
            digits(p);
        }
        text_.push_back(sym::i);
        if (q != 1.0) {
            text_.push_back(u'/');
            digits(q);
        }
    }
}

// An exponent of 1 leaves the bare name. The typed form writes whole exponents through digits(),
// without brackets, so -1 gives x^-1; other exponents that have no symbol of their own go through
// number(), which may add them.
void LinearWriter::namePart(const Monomial& m, const Number& exponent) {
    text_ += m.name;
    if (equals(exponent, 1.0)) return;
    if (asTyped_ && exponent.isInteger()) {
        // One style for every whole exponent: x^2, x^3, x^-1.
        text_.push_back(u'^');
        digits(exponent.realValue());
    } else if (equals(exponent, 2.0)) {
        text_.push_back(sym::squared);
    } else if (equals(exponent, -1.0)) {
        text_.push_back(sym::inverse);
    } else {
        text_.push_back(u'^');
        number(exponent, NumberPlace::Exponent);
    }
}

void LinearWriter::monomial(const Monomial& m) {
    const Number& c = m.coefficient;
    // A copy, because a negative exponent is negated below once the slash has been written.
    Number k = m.exponent;
    double numerator = 0.0, denominator = 1.0;
    // A fractional coefficient is written around the name: 2x/3.
    if (positive(k) && FractionToShow(c, fractions_, numerator, denominator)) {
        // A numerator of 1 is dropped, so a third of x reads x/3.
        if (numerator != 1.0) digits(numerator);
        namePart(m, k);
        text_.push_back(u'/');
        digits(denominator);
        return;
    }
    // Square roots: 2√(x), 1/√(x), 2/√(x).
    if (equals(k, 0.5) || equals(k, -0.5)) {
        if (equals(k, -0.5)) {
            // The coefficient is written even when it is 1, since the slash needs something on its
            // left.
            number(c, NumberPlace::Coefficient);
            text_.push_back(u'/');
        } else if (!equals(c, 1.0)) {
            number(c, NumberPlace::Coefficient);
        }
        text_.push_back(sym::rootSign);
        text_.push_back(u'(');
        text_ += m.name;
        text_.push_back(u')');
        return;
    }
    // A negative exponent turns into a division: coefficient 3 with exponent -2 writes 3, then the
    // slash, then the name with exponent 2, giving 3/x². A coefficient of 1 is kept here, as in
    // 1/x².
    if (negative(k)) {
        number(c, NumberPlace::Coefficient);
        text_.push_back(u'/');
        k.negate();
    } else if (equals(c, -1.0)) {
        text_.push_back(u'-');
    } else if (!equals(c, 1.0)) {
        number(c, NumberPlace::Coefficient);
    }
    namePart(m, k);
}

void LinearWriter::joined(const std::vector<ExprNode>& children, char16_t separator, int depth) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i > 0) text_.push_back(separator);
        node(children[i], depth + 1);
    }
}

// Terms come in a fixed order: monomials, children, then the constant. The plus between terms is
// written without looking at the sign of the next one, hence x²+-3x; only the constant is joined
// by its sign.
void LinearWriter::sum(const ExprNode& n, int depth) {
    for (std::size_t i = 0; i < n.monomials.size(); ++i) {
        if (i > 0) text_.push_back(u'+');
        monomial(n.monomials[i]);
    }
    if (!n.children.empty()) {
        if (!n.monomials.empty()) text_.push_back(u'+');
        joined(n.children, u'+', depth);
    }
    const Number& v = n.value;
    // A zero constant adds nothing to the sum and is left out.
    if (v.isReal() && v.realValue() == 0.0) return;
    if (!exact_) {
        if (v.realValue() > 0.0 && v.isReal()) text_.push_back(u'+');
        FormatDouble(text_, v.realValue());
        return;
    }
    // The constant is first written to a string of its own, because its first character decides
    // the joint: -3 after x gives x-3, while (3+2i)/6 gives x+(3+2i)/6.
    std::u16string valueText;
    LinearWriter(valueText, LinearTextOptions{true, fractions_, asTyped_}).exactNumber(v);
    const bool somethingBefore = !n.monomials.empty() || !n.children.empty();
    if (somethingBefore && !valueText.empty() && valueText.front() != u'-') text_.push_back(u'+');
    text_ += valueText;
}

// A factor of 1 is omitted. Children are bracketed whatever their kind, so a sum inside a product
// keeps its grouping: 2*(x+1).
void LinearWriter::product(const ExprNode& n, int depth) {
    if (!equals(n.value, 1.0)) {
        number(n.value, NumberPlace::Coefficient);
        text_.push_back(u'*');
    }
    for (std::size_t i = 0; i < n.monomials.size(); ++i) {
        if (i > 0) text_.push_back(u'*');
        monomial(n.monomials[i]);
    }
    // Stopping here avoids a trailing '*' after the last monomial.
    if (n.children.empty()) return;
    if (!n.monomials.empty()) text_.push_back(u'*');
    for (std::size_t i = 0; i < n.children.size(); ++i) {
        if (i > 0) text_.push_back(u'*');
        text_.push_back(u'(');
        node(n.children[i], depth + 1);
        text_.push_back(u')');
    }
}

// The first child is the base and each further child a bracketed exponent; the node's value
// follows as a last exponent unless it is 1. Base x+1 with value 3 reads (x+1)^3. Without children
// there is no base, and nothing is written.
void LinearWriter::power(const ExprNode& n, int depth) {
    if (n.children.empty()) return;
    text_.push_back(u'(');
    node(n.children[0], depth + 1);
    text_.push_back(u')');
    for (std::size_t i = 1; i < n.children.size(); ++i) {
        text_ += u"^(";
        node(n.children[i], depth + 1);
        text_.push_back(u')');
    }
    if (!equals(n.value, 1.0)) {
        text_.push_back(u'^');
        number(n.value, NumberPlace::Exponent);
    }
}

void LinearWriter::node(const ExprNode& n, int depth) {
    // Bounds the recursion, and with it the stack used by a very deep tree. The root has depth 0,
    // so a node at depth kMaxLinearTextDepth is still written and its children are cut.
    if (depth > kMaxLinearTextDepth) {
        AppendAscii(text_, "...");
        return;
    }
    // Numbers are settled before the node kinds are tested. Exact mode also takes other constant
    // nodes here, so that their value goes through exactNumber(); a node that matches no kind
    // below adds no text.
    if (n.isPlainNumber() || (exact_ && n.isConstant())) {
        number(n.value, NumberPlace::Alone);
        return;
    }
    if (n.isSingleMonomial()) {
        monomial(n.monomials[0]);
        return;
    }
    if (n.isSum()) {
        sum(n, depth);
    } else if (n.isProduct()) {
        product(n, depth);
    } else if (n.isPower()) {
        power(n, depth);
    } else if (n.isFunction()) {
        // The terminal's form names calls as they are typed (FPdf, sign), so
        // that they read back; exp keeps its printed form, e followed by '^'.
        if (asTyped_ && n.functionId() != fn::exp)
            text_ += BuiltinInputName(n.functionId());
        else
            AppendBuiltinOutputName(text_, n.functionId());
        text_.push_back(u'(');
        joined(n.children, u',', depth);
        text_.push_back(u')');
    } else if (n.isList()) {
        text_.push_back(u'{');
        joined(n.children, u',', depth);
        text_.push_back(u'}');
    }
}

}  // namespace

// Appends without clearing, so a caller can build a longer line in one string.
void LinearText(std::u16string& text, const ExprNode& node, const LinearTextOptions& options) {
    LinearWriter(text, options).node(node, 0);
}

std::u16string LinearText(const ExprNode& node, const LinearTextOptions& options) {
    std::u16string text;
    LinearText(text, node, options);
    return text;
}

// Goes straight to the monomial writer: a monomial has no subtree, so the depth limit plays no
// part.
void MonomialText(std::u16string& text, const Monomial& monomial,
                  const LinearTextOptions& options) {
    LinearWriter(text, options).monomial(monomial);
}

}  // namespace vellmark
