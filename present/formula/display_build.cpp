// Building the display tree of an expression: the visible order of terms,
// where a minus stands instead of a plus, which factors go below a fraction
// bar, and how coefficients, exponents and special numbers are written.
#include <cmath>
#include <utility>

#include "engine/core/function_id.h"
#include "engine/lang/builtins.h"
#include "present/formula/display_node.h"
#include "present/text/expr_text.h"
#include "present/text/number_text.h"

namespace vellmark {

// Builds the tree by walking the expression recursively: BuildDisplayTree copies it,
// DisplayBuilder::build picks a form from the kind of each node, and the helpers below turn
// numbers and monomials into the leaves. A row keeps its children and operators in step through
// append, and ShownOperator later decides which of those operators are visible. Signs move out of
// coefficients into the operator before a term is built, so the order is negate, then append, then
// build. Bracket flags are set after a child is built, since building starts by clearing the node.
void DisplayNode::clear() {
    children.clear();
    text.clear();
    form = kFormText;
    operators.clear();
    bracketed = false;
}

DisplayNode& DisplayNode::append(char16_t op) {
    return append(op, DisplayNode{});
}

// Both vectors grow together, so operators[i] always belongs to children[i]. The returned
// reference lasts only until the next append to the same row, which may move the children; finish
// with one child before adding another.
DisplayNode& DisplayNode::append(char16_t op, DisplayNode child) {
    operators.push_back(op);
    children.push_back(std::move(child));
    return children.back();
}

// Index 0 can only give '-' or nothing, which is why builders may store '+', '*', '^' or ','
// before a first child without it showing.
char16_t ShownOperator(const DisplayNode& row, std::size_t i) {
    if (i >= row.operators.size() || i >= row.children.size()) return 0;
    const char16_t op = row.operators[i];
    if (i == 0 && op != '-') return 0;
    const DisplayNode& child = row.children[i];
    // A '+' before a row that opens with its own '-' would read a+-b; dropping it leaves a-b. This
    // covers rows only: a text such as "-3" keeps its '+', so builders must move that sign into
    // the operator themselves.
    if (op == '+' && child.form == kFormRow && !child.operators.empty() &&
        child.operators[0] == '-')
        return 0;
    return op;
}

namespace {

DisplayNode TextNode(std::u16string text) {
    DisplayNode node;
    node.text = std::move(text);
    return node;
}

// The text may already hold something, such as the "^(" of an exponent, so the digits have to be
// added to it, not put in its place.
void AppendDigits(std::u16string& text, double value, const DisplayOptions& options) {
    if (options.exactNumbers)
        ExactDoubleText(text, value);
    else
        FormatDouble(text, value);
}

DisplayNode NumberText(double value, const DisplayOptions& options) {
    DisplayNode node;
    AppendDigits(node.text, value, options);
    return node;
}

DisplayNode RootOver(DisplayNode radicand) {
    DisplayNode node;
    node.form = kFormRoot;
    node.children.push_back(std::move(radicand));
    return node;
}

DisplayNode FractionOf(DisplayNode numerator, DisplayNode denominator) {
    DisplayNode node;
    node.form = kFormFraction;
    node.children.push_back(std::move(numerator));
    node.children.push_back(std::move(denominator));
    return node;
}

// True for -2i but not for 1-2i: with a real part, moving the minus into the operator would flip
// that part too.
bool IsImaginaryNegative(const Number& n) {
    return n.isComplex() && n.reNum() == 0.0 && n.imNum() < 0.0;
}

// The text that carries the digits of a shown real number: the text itself,
// the numerator of a fraction, or the numerator inside a negative fraction.
std::u16string* NumberCarrier(DisplayNode& node) {
    if (node.form == kFormText) return &node.text;
    if (node.form == kFormFraction && !node.children.empty()) return &node.children[0].text;
    // The shape ShowNumber gives -3/4: a row holding '-' and one fraction. The digits to extend
    // are two levels down.
    if (node.form == kFormRow && !node.children.empty() && node.children[0].form == kFormFraction &&
        !node.children[0].children.empty())
        return &node.children[0].children[0].text;
    return nullptr;
}

// Turns a shown real into its imaginary multiple: 1 -> i, -1 -> -i, 3 -> 3i.
void AppendImaginaryUnit(DisplayNode& node) {
    std::u16string* text = NumberCarrier(node);
    if (!text) return;
    // This also holds inside fractions: 1/2 has the numerator "1", which becomes i over 2, while
    // 3/2 becomes 3i over 2.
    if (*text == u"1")
        text->clear();
    else if (*text == u"-1")
        *text = u"-";
    text->push_back(sym::i);
}

// Brackets a node that shows more than one thing. Only rows draw brackets, so
// a negative number or a stacked fraction is wrapped in a bracketed row.
void Bracket(DisplayNode& node) {
    // Catches every text that opens with a minus: "-3", but also -∞.
    const bool negativeText = node.form == kFormText && !node.text.empty() && node.text[0] == '-';
    if (negativeText || node.form == kFormFraction) {
        DisplayNode row;
        row.form = kFormRow;
        row.bracketed = true;
        // The node is moved into the row before the row replaces it, so the content survives the
        // assignment. The '+' at index 0 is not shown.
        row.append('+', std::move(node));
        node = std::move(row);
        return;
    }
    // On a plain text, a root or a call the flag has no visible effect, so callers can pass any
    // base or exponent: x stays x, while x+1 becomes (x+1).
    node.bracketed = true;
}

class DisplayBuilder {
  public:
    explicit DisplayBuilder(const DisplayOptions& options) : options_(options) {}

    // `e` is the builder's own copy: coefficients are negated in place.
    void build(DisplayNode& node, ExprNode& e, int depth) {
        // Wipes whatever the node held, its bracket flag included; a caller that wants brackets
        // sets them after this call.
        node.clear();
        // Depth 400 is still built and depth 401 turns into "...", which bounds the recursion of
        // every build function, since they all come back here.
        if (depth > kMaxDisplayBuildDepth) {
            node.text = u"...";
            return;
        }
        if (e.isConstant()) {
            ShowNumber(node, e.value, options_);
        } else if (e.isSum()) {
            buildSum(node, e, depth);
        } else if (e.isProduct()) {
            if (usesFractionLayout(e))
                buildFraction(node, e, depth);
            else
                buildProductRow(node, e, depth);
        } else if (e.isPower()) {
            buildPower(node, e, depth);
        } else if (e.kind == kNodeList) {
            buildList(node, e, depth);
        } else if (e.kind == kNodeInterval) {
            node.form = kFormCall;
            node.text = u"Interval";
            buildArguments(node.children.emplace_back(), e, depth);
        } else if (e.isFunction()) {
            node.form = kFormCall;
            callName(node.text, e.functionId());
            DisplayNode& argument = node.children.emplace_back();
            // One argument becomes the call's child directly; none or several go into a comma row,
            // so a call node has exactly one child either way, as the layout expects.
            if (e.children.size() == 1)
                build(argument, e.children[0], depth + 1);
            else
                buildArguments(argument, e, depth);
        }
        // Any other kind stays an empty text.
    }

  private:
    void callName(std::u16string& text, FunctionId id) const {
        if (options_.inputNames && id != fn::exp)
            text += BuiltinInputName(id);
        else
            AppendBuiltinOutputName(text, id);
    }

    // The order shown is monomials, then the constant, then the remaining terms, as in x + 3 +
    // sin(x), whatever order the expression was typed in.
    void buildSum(DisplayNode& node, ExprNode& e, int depth) {
        node.form = kFormRow;
        for (const Monomial& m : e.monomials) AppendMonomial(node, m, '+', options_);
        if (!e.value.isZero()) {
            // Written as the magnitude after a '-': a constant of -3 gives x-3. Passing -3 after
            // '+' would show both signs.
            if (e.value < 0.0)
                AppendNumber(node, -e.value, '-', options_);
            else
                AppendNumber(node, e.value, '+', options_);
        }
        for (ExprNode& child : e.children) {
            char16_t op = '+';
            // Only products give up their sign here. For -2·sin(x) the coefficient turns into 2
            // before the build, and for -sin(x) into 1, which is then not written at all.
            if (child.isProduct() && (child.value < 0.0 || IsImaginaryNegative(child.value))) {
                child.value.negate();
                op = '-';
            }
            build(node.append(op), child, depth + 1);
        }
    }

    // Decides between one line and a bar. A factor with a negative exponent is enough, be it x^-1
    // or (x+1)^-2; a fraction coefficient alone is not, except before a single power of a number.
    static bool usesFractionLayout(const ExprNode& e) {
        for (const Monomial& m : e.monomials)
            if (m.exponent < 0.0) return true;
        for (const ExprNode& child : e.children)
            if (child.isSimplePower() && child.value < 0.0) return true;
        // (1/2)·3^(1/2) goes over a bar too.
        return e.value.isFraction() && e.children.size() == 1 && e.children[0].isSimplePower() &&
               e.children[0].children[0].isPlainNumber();
    }

    void buildProductRow(DisplayNode& node, ExprNode& e, int depth) {
        node.form = kFormRow;
        // The operator before the first factor: '-' for a coefficient of -1,
        // '*' after a written coefficient.
        char16_t first = '+';
        if (!e.value.isOne()) {
            // A coefficient of -1 has no digits to write; its minus goes before whichever factor
            // comes first, giving -sin(x).
            if (e.value == -1.0) {
                first = '-';
            } else {
                AppendNumber(node, e.value, '+', options_);
                // Needed for 1+2i, which is a row and would otherwise run into the next factor; 3i
                // is a text and ignores the flag.
                if (e.value.isComplex()) node.children.back().bracketed = true;
                first = '*';
            }
        }
        bool firstFactor = true;
        for (const Monomial& m : e.monomials) {
            AppendMonomial(node, m, firstFactor ? first : '*', options_);
            firstFactor = false;
        }
        for (ExprNode& child : e.children) {
            // The '-' is still pending only if no monomial has taken it. Otherwise '*' is stored,
            // and when this child is the very first of the row that '*' stays hidden.
            const char16_t op = firstFactor && first == '-' ? '-' : '*';
            firstFactor = false;
            DisplayNode& shown = node.append(op);
            build(shown, child, depth + 1);
            // Sums (and anything else but calls and powers) are bracketed.
            if (!child.isFunction() && !(child.isPower() && child.children.size() == 1))
                shown.bracketed = true;
        }
    }

    // Sorts the factors into two rows and joins them at the end. For -(2/3)·x·y^-1 the sign is set
    // aside, 2 and x go above the bar, 3 and y below, showing -2x over 3y.
    void buildFraction(DisplayNode& node, ExprNode& e, int depth) {
        DisplayNode numerator, denominator;
        numerator.form = kFormRow;
        denominator.form = kFormRow;
        char16_t sign = '+';
        Number value = e.value;
        if (value < 0.0) {
            value.negate();
            sign = '-';
        }
        bool coefficient = false;
        if (!value.isOne()) {
            double n = 0, d = 1;
            if (FractionToShow(value, options_.fractions, n, d)) {
                // A numerator of 1 is not written yet: (1/3)·x·y^-1 shows x over 3y, and only if
                // nothing else lands above the bar is a 1 added further down.
                if (n != 1.0) {
                    AppendNumber(numerator, Number(n), '*', options_);
                    coefficient = true;
                }
                if (d != 1.0) AppendNumber(denominator, Number(d), '*', options_);
            } else {
                AppendNumber(numerator, value, '*', options_);
                if (value.isComplex()) numerator.children.back().bracketed = true;
                coefficient = true;
            }
        }
        int numeratorFactors = 0;
        // Taken by value, so that the exponent can be negated for the denominator without touching
        // the expression.
        for (Monomial m : e.monomials) {
            if (m.exponent < 0.0) {
                m.exponent.negate();
                AppendMonomial(denominator, m, '*', options_);
            } else {
                AppendMonomial(numerator, m, '*', options_);
                ++numeratorFactors;
            }
        }
        for (ExprNode& child : e.children) {
            if (child.isSimplePower() && child.value < 0.0) {
                child.value.negate();
                DisplayNode& shown = denominator.append('*');
                // An exponent of -1 has just become 1. Going through buildSimplePower would write
                // the base with a visible ^1, so the base is built alone.
                if (child.value.isOne()) {
                    build(shown, child.children[0], depth + 1);
                    // Protects a sum standing beside other factors, as in 3(x+1) below the bar; if
                    // it turns out to be the only one, the flag is taken off again at the end.
                    shown.bracketed = true;
                } else {
                    // The exponent is positive now, so (x+1)^-2 appears below the bar as (x+1)^2,
                    // and an exponent of -1/2 as a root.
                    build(shown, child, depth + 1);
                }
            } else {
                DisplayNode& shown = numerator.append('*');
                build(shown, child, depth + 1);
                if (child.isSum()) shown.bracketed = true;
                ++numeratorFactors;
            }
        }
        // A lone factor needs no brackets. (With a coefficient before it the
        // brackets stay: 2(x+1) over x, and a complex coefficient keeps its
        // own; so does a sum after a minus sign: -(z-2) over y, which without
        // them would show -z - 2.)
        if (numeratorFactors == 1 && !coefficient && sign == '+')
            numerator.children[0].bracketed = false;
        // With every factor below the bar the numerator would be empty; x^-1·y^-1 shows 1 over xy.
        // It also guarantees the first operator that the next step overwrites.
        if (numeratorFactors == 0 && !coefficient)
            AppendNumber(numerator, Number(1.0), '*', options_);
        // Must follow all the appends: it replaces the '*' stored before the first factor with the
        // sign set aside at the start. A '+' there is not shown.
        numerator.operators[0] = sign;
        // The bar already groups a single factor: 1 over x+1, not 1 over (x+1).
        if (denominator.children.size() == 1) denominator.children[0].bracketed = false;
        node = FractionOf(std::move(numerator), std::move(denominator));
    }

    void buildPower(DisplayNode& node, ExprNode& e, int depth) {
        if (e.isSimplePower()) {
            buildSimplePower(node, e, depth);
            return;
        }
        // A tower c0^(c1^...): each operand after '^', the value last.
        node.form = kFormRow;
        for (ExprNode& child : e.children) {
            DisplayNode& shown = node.append('^');
            build(shown, child, depth + 1);
            // For 2^(x+1)^y the middle operand counts two parts and gets brackets, as does a
            // negative number like -3; a lone name stays bare.
            if (hasSeveralParts(child) || (child.isPlainNumber() && child.value < 0.0))
                Bracket(shown);
        }
        // The value is the topmost exponent of the tower; 1 changes nothing and is left out.
        if (!e.value.isOne()) {
            DisplayNode& shown = node.append('^');
            ShowNumber(shown, e.value, options_);
            if (e.value < 0.0 || e.value.isComplex()) Bracket(shown);
        }
    }

    static bool hasSeveralParts(const ExprNode& e) {
        // Counts the written pieces of an operand: x+1 has one monomial and a constant, so two; x
        // alone has one.
        const std::size_t parts =
            e.monomials.size() + e.children.size() + (e.valueDiffersFromIdentity() ? 1 : 0);
        return parts > 1;
    }

    // Picks the shape by exponent: 1/2 is a root, -1 is 1 over the base, -1/2 is 1 over a root,
    // any other negative one is 1 over the positive power, and the rest are written with '^'. The
    // base is built into a node of its own because the result wraps it.
    void buildSimplePower(DisplayNode& node, ExprNode& e, int depth) {
        const Number k = e.value;
        DisplayNode base;
        build(base, e.children[0], depth + 1);
        if (k == 0.5) {
            node = RootOver(std::move(base));
        } else if (k == -1.0) {
            node = FractionOf(TextNode(u"1"), std::move(base));
        } else if (k == -0.5) {
            node = FractionOf(TextNode(u"1"), RootOver(std::move(base)));
        } else if (k < 0.0) {
            DisplayNode denominator;
            denominator.form = kFormRow;
            // Here the base stands before a '^', so a sum, a fraction or a negative number needs
            // brackets; directly under a bar or a root sign, as above, it does not.
            Bracket(denominator.append('^', std::move(base)));
            AppendNumber(denominator, -k, '^', options_);
            node = FractionOf(TextNode(u"1"), std::move(denominator));
        } else {
            node.form = kFormRow;
            Bracket(node.append('^', std::move(base)));
            AppendNumber(node, k, '^', options_);
            // Only matters for an exponent that is shown as a row, such as 1+2i; a negative real
            // never reaches this branch.
            node.children.back().bracketed = true;
        }
    }

    // The arguments of a call as a row separated by commas.
    void buildArguments(DisplayNode& row, ExprNode& e, int depth) {
        // The ',' stored before the first argument is never visible, so f(a,b) needs no special
        // case for a.
        row.clear();
        row.form = kFormRow;
        for (ExprNode& child : e.children) build(row.append(','), child, depth + 1);
    }

    void buildList(DisplayNode& node, ExprNode& e, int depth) {
        node.form = kFormRow;
        node.bracketed = true;
        for (ExprNode& child : e.children) build(node.append(','), child, depth + 1);
        // The children are already built as lists of their own, so each is a row node whose
        // children are the cells, just what the layout reads from a matrix.
        if (e.isMatrix()) node.form = kFormMatrix;
    }

    // Held by reference: the options must outlive the builder, as they do in BuildDisplayTree,
    // where the builder is a local.
    const DisplayOptions& options_;
};

}  // namespace

void ShowNumber(DisplayNode& node, const Number& n, const DisplayOptions& options) {
    node.clear();
    // A real that overflowed the doubles shows as the infinity it stands for.
    const bool overflowed = n.isReal() && std::isinf(n.realValue());
    // The infinities and other non-finite values are sorted out first, so the branches below can
    // rely on digits that can be printed.
    if (n.isPlusInfinity() || (overflowed && n.realValue() > 0)) {
        node.text = std::u16string(1, sym::infinity);
    } else if (n.isMinusInfinity() || overflowed) {
        node.text = std::u16string{u'-', sym::infinity};
    } else if (n.isComplexInfinity()) {
        node.text = u"ComplexInfinity";
    } else if (!n.isFinite()) {
        node.text = u"Indeterminate";
    } else if (n.isComplex()) {
        if (double denominator = 0;
            options.exactNumbers && ComplexCommonDenominator(n, denominator)) {
            // (a + c·i)/d, the form that reads back exactly.
            DisplayNode numerator;
            // With a common denominator of 6, 1/2 + (1/3)i has its real numerator scaled by 3 and
            // its imaginary one by 2, giving (3+2i)/6.
            ShowNumber(numerator,
                       Number(n.reNum() * (denominator / n.reDen()),
                              n.imNum() * (denominator / n.imDen())),
                       options);
            node = FractionOf(std::move(numerator), NumberText(denominator, options));
            return;
        }
        // Without a real part no row is needed: the imaginary part is shown like any real and gets
        // its i afterwards, so -1 ends up as -i.
        if (n.reNum() == 0.0) {
            ShowNumber(node, n.imagPart(), options);
            AppendImaginaryUnit(node);
            return;
        }
        node.form = kFormRow;
        // A row within a row on purpose: AppendMonomial brackets this inner pair and adds the name
        // to the outer row, so (1+2i)x has brackets around the number only.
        DisplayNode& pair = node.append('+');
        pair.form = kFormRow;
        AppendNumber(pair, n.realPart(), '+', options);
        Number imaginary = n.imagPart();
        char16_t op = '+';
        // Gives 1-2i instead of 1+-2i; AppendNumber does not move the sign itself.
        if (imaginary < 0.0) {
            imaginary.negate();
            op = '-';
        }
        AppendNumber(pair, imaginary, op, options);
        AppendImaginaryUnit(pair.children.back());
    } else if (double num = 0, den = 1; FractionToShow(n, options.fractions, num, den)) {
        if (num >= 0) {
            node = FractionOf(NumberText(num, options), NumberText(den, options));
        } else {
            node.form = kFormRow;
            // The minus stands beside the fraction, not in its numerator. NumberCarrier and
            // Bracket's callers meet negative fractions in this row form.
            node.append('-', FractionOf(NumberText(-num, options), NumberText(den, options)));
        }
    } else {
        AppendDigits(node.text, n.realValue(), options);
    }
}

// Unlike AppendMonomial, this writes the sign of n as it is. For a subtraction the caller passes
// the magnitude together with '-'.
void AppendNumber(DisplayNode& row, const Number& n, char16_t op, const DisplayOptions& options) {
    ShowNumber(row.append(op), n, options);
}

void AppendExponentSuffix(std::u16string& text, const Number& k, const DisplayOptions& options) {
    double numerator = 0, denominator = 1;
    // Tested first, so that a square gets its raised 2 in every mode, exact numbers included.
    if (k == 2.0) {
        text.push_back(sym::squared);
    } else if (options.exactNumbers && k.fractionParts(numerator, denominator)) {
        // The exact exponent, which a decimal would not give back: x^(5/3).
        text += u"^(";
        AppendDigits(text, numerator, options);
        text.push_back('/');
        AppendDigits(text, denominator, options);
        text.push_back(')');
    } else if (k != 1.0) {
        text.push_back('^');
        AppendDigits(text, k.toDecimal().realValue(), options);
    }
}

void AppendMonomial(DisplayNode& row, const Monomial& monomial, char16_t op,
                    const DisplayOptions& options) {
    Number c = monomial.coefficient;
    const Number& k = monomial.exponent;
    const std::u16string& name = monomial.name;
    // Only after a '+' may the sign move. After '*' it stays with the number, since a '-' there
    // would turn a factor into a subtraction.
    if (op == '+' && (c < 0.0 || IsImaginaryNegative(c))) {
        c.negate();
        op = '-';
    }
    DisplayNode& child = row.append(op);

    if (k == 0.5) {
        if (c.isOne()) {
            child = RootOver(TextNode(name));
        } else {
            child.form = kFormRow;
            AppendNumber(child, c, '+', options);
            // A coefficient such as 1+2i before the root needs brackets; one shown as plain digits
            // or a fraction does not.
            if (child.children.back().form == kFormRow) child.children.back().bracketed = true;
            child.append('*', RootOver(TextNode(name)));
        }
        return;
    }
    double n = 0, d = 1;
    // Lets the negative exponents below avoid a fraction inside a fraction: (2/3)·x^-2 becomes 2
    // over 3x², and (2/3)·x^(-1/2) becomes 2 over 3 times the root of x. The values n and d count
    // only when this is true.
    const bool fractionCoefficient = FractionToShow(c, options.fractions, n, d);
    if (k == -0.5) {
        if (fractionCoefficient) {
            DisplayNode denominator;
            denominator.form = kFormRow;
            denominator.append('*', NumberText(d, options));
            denominator.append('*', RootOver(TextNode(name)));
            child = FractionOf(NumberText(n, options), std::move(denominator));
        } else {
            DisplayNode numerator;
            ShowNumber(numerator, c, options);
            child = FractionOf(std::move(numerator), RootOver(TextNode(name)));
        }
        return;
    }
    if (k < 0.0) {
        DisplayNode numerator;
        std::u16string denominator;
        if (fractionCoefficient) {
            numerator = NumberText(n, options);
            AppendDigits(denominator, d, options);
        } else {
            ShowNumber(numerator, c, options);
        }
        denominator += name;
        // The exponent is negated because the bar already expresses the minus: x^-2 shows x² below
        // it.
        AppendExponentSuffix(denominator, -k, options);
        child = FractionOf(std::move(numerator), TextNode(std::move(denominator)));
        return;
    }

    // k >= 0 (or not a real number).
    if (!c.isOne()) ShowNumber(child, c, options);
    if (!c.isFinite() && child.form == kFormText) {
        // A named value (∞, Indeterminate) stays apart from the name.
        DisplayNode named = std::move(child);
        // After the move the node still carries its old form and flag, so it is reset before being
        // filled again as a row.
        child.clear();
        child.form = kFormRow;
        child.append('+', std::move(named));
    }
    if (child.form == kFormFraction && c.isComplex()) {
        // A complex coefficient over its denominator stays apart from the
        // name: ((1+5i)/2)x.
        DisplayNode coefficient = std::move(child);
        child.clear();
        child.form = kFormRow;
        child.append('+', std::move(coefficient));
    }
    if (child.form == kFormFraction) {
        // (2/3)x shows 2x over 3.
        std::u16string& top = child.children[0].text;
        // (1/3)x shows x over 3, not 1x over 3.
        if (top == u"1")
            top = name;
        else
            top += name;
        AppendExponentSuffix(top, k, options);
    } else if (child.form == kFormRow) {
        // A complex coefficient: brackets around the number, then the name.
        if (c.isComplex() && !child.children.empty()) child.children[0].bracketed = true;
        std::u16string shownName = name;
        AppendExponentSuffix(shownName, k, options);
        // The name is a child of its own here, because the number before it is a row and has no
        // single text to extend.
        child.append('*', TextNode(std::move(shownName)));
    } else if (k.isFraction() || !k.isReal()) {
        // x^(2/3): the exponent keeps its exact form.
        DisplayNode coefficientText = std::move(child);
        child.clear();
        child.form = kFormRow;
        if (!coefficientText.text.empty()) child.append('+', std::move(coefficientText));
        // With no coefficient the name comes first and its '+' is hidden; after a coefficient it
        // is a factor. The '^' that follows then applies to the name alone.
        child.append(child.children.empty() ? u'+' : u'*', TextNode(name));
        AppendNumber(child, k, '^', options);
    } else {
        // The ordinary case stays a single text: coefficient 3 and exponent 2 make "3x²" in one
        // node.
        child.text += name;
        AppendExponentSuffix(child.text, k, options);
    }
}

void BuildDisplayTree(DisplayNode& target, const ExprNode& expression,
                      const DisplayOptions& options) {
    ExprNode copy = expression;
    DisplayBuilder builder(options);
    builder.build(target, copy, 0);
}

DisplayNode BuildDisplayTree(const ExprNode& expression, const DisplayOptions& options) {
    DisplayNode node;
    BuildDisplayTree(node, expression, options);
    return node;
}

}  // namespace vellmark
