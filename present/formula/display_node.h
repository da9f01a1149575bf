#pragma once
// The display tree of a formula: what goes where when an expression is shown
// in two dimensions (stacked fractions, root signs, calls with bracketed
// arguments, rows with their operators, matrices). Built from an ExprNode
// here; measured and drawn by the formula layout.
#include <string>
#include <vector>

#include "engine/core/expr_node.h"

namespace vellmark {

// What a display node is.
enum DisplayForm : int {
    kFormText = 0,      // its text on one line (a top-level text may hold several)
    kFormFraction = 1,  // children: numerator, denominator
    kFormRoot = 3,      // child: the radicand
    kFormCall = 4,      // text: the builtin name; child: the argument (or a row of them)
    kFormRow = 5,       // children left to right with their operators
    kFormMatrix = 6,    // children: the rows, each holding its cells
};

struct DisplayNode {
    std::vector<DisplayNode> children;
    // The text of a text node; the builtin name of a call node.
    std::u16string text;
    int form = kFormText;
    // Rows: the operator written before child i ('+', '-', '*', '^', ',' or 0).
    std::u16string operators;
    // Rows: draw brackets around the row (other forms ignore it).
    bool bracketed = false;

    // A fresh node: text form, empty text, no children, no operators, flag clear.
    void clear();
    // Appends a child (a fresh node, or `child`) after an operator and
    // returns it.
    DisplayNode& append(char16_t op);
    DisplayNode& append(char16_t op, DisplayNode child);

    bool isText(std::u16string_view t) const { return form == kFormText && text == t; }
    friend bool operator==(const DisplayNode&, const DisplayNode&) = default;
};

// The operator shown before child i of a row: none past the stored
// operators; before child 0 only a '-'; and no '+' before a child that is a
// row starting with its own '-'.
char16_t ShownOperator(const DisplayNode& row, std::size_t i);

// Deepest expression the display builds; a subtree below it shows as "...".
inline constexpr int kMaxDisplayBuildDepth = 400;
// Deepest display tree that is laid out or written as text; deeper nodes take
// no room.
inline constexpr int kMaxDisplayDepth = 1200;

// How numbers and builtin names are written in the tree. The default is the
// calculator's display; the terminal asks for texts that read back.
struct DisplayOptions {
    // Every digit of whole numbers and the shortest decimal that reads back
    // to the same double (ExactDoubleText), instead of the default form.
    bool exactNumbers = false;
    // Decimals that have a small fraction (SmallFraction) are shown as it.
    bool fractions = false;
    // Calls are named by the builtin's input name wherever the printed name
    // differs from it or is empty (FPdf, GeoPdf, sign, Factor), so that the
    // call reads back; `exp` keeps its printed form, e followed by '^'.
    bool inputNames = false;
};

// Fills `target` with the display tree of `expression`. The conversion negates
// coefficients as it goes, so it works on its own copy of the expression.
void BuildDisplayTree(DisplayNode& target, const ExprNode& expression,
                      const DisplayOptions& options = {});
DisplayNode BuildDisplayTree(const ExprNode& expression, const DisplayOptions& options = {});

// Steps of the conversion, also used on their own.
// Shows a Number in a fresh node: ∞ (219), -∞, ComplexInfinity,
// Indeterminate, fractions stacked, complex values with the character i.
void ShowNumber(DisplayNode& node, const Number& n, const DisplayOptions& options = {});
// Appends `op` and a new child showing `n` to a row.
void AppendNumber(DisplayNode& row, const Number& n, char16_t op,
                  const DisplayOptions& options = {});
// Appends the monomial c·name^k after `op` to a row; a '+' becomes '-' when
// the coefficient is negative (the coefficient is then shown negated).
void AppendMonomial(DisplayNode& row, const Monomial& monomial, char16_t op,
                    const DisplayOptions& options = {});
// Appends the exponent suffix of k to a text: the superscript 2 (133) for 2,
// nothing for 1, otherwise '^' and k's decimal value (with exact numbers, a
// fraction k as ^(n/d)).
void AppendExponentSuffix(std::u16string& text, const Number& k,
                          const DisplayOptions& options = {});

}  // namespace vellmark
