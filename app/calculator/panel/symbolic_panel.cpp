#include "app/calculator/panel/symbolic_panel.h"

#include <algorithm>
#include <utility>

#include "app/calculator/panel/panel_operations.h"
#include "engine/core/symbols.h"
#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"
#include "present/text/answer_text.h"
#include "present/text/expr_text.h"
#include "present/text/number_text.h"

namespace vellmark {
namespace {

// The problem stands right of its sign by this share of the sign's width.
struct SignSpacing {
    int numerator;
    int denominator;
};
constexpr std::array<SignSpacing, kPanelOperationCount> kSignSpacing = {{
    {1, 4},  // limit
    {1, 4},  // derivative
    {1, 2},  // integral
}};

std::size_t indexOf(PanelOperation operation) {
    return static_cast<std::size_t>(operation);
}

// The side of a one-sided limit from the point's last character, which is
// then taken off: "+" from above, "-" from below.
int takeDirection(std::u16string& point) {
    if (point.empty()) return 0;
    const int direction = point.back() == u'+' ? 1 : point.back() == u'-' ? -1 : 0;
    if (direction != 0) point.pop_back();
    return direction;
}

// One direction of a drag: the pan follows the pen from where the drag
// started; it never passes 0 (the drag then starts again from here) nor
// view - content.
void dragAlong(int& pan, int& startPan, int& startPen, int pen, int view, int content) {
    if (content <= view) return;
    pan = startPan + (pen - startPen);
    if (pan > 0) {
        pan = 0;
        startPan = 0;
        startPen = pen;
    }
    pan = std::max(pan, view - content);
}

}  // namespace

std::u16string limitCaption(const ExprNode& point, int direction) {
    std::u16string caption{u'x', sym::arrow};
    if (point.isPlusInfinity()) {
        caption.push_back(sym::infinity);
    } else if (point.isMinusInfinity()) {
        caption += {u'-', sym::infinity};
    } else if (point.isConstant()) {
        FormatDouble(caption, point.value.realValue());
    } else {
        LinearText(caption, point);
    }
    if (direction != 0) caption.push_back(direction > 0 ? u'+' : u'-');
    return caption;
}

void SymbolicPanel::tapButton(PanelOperation operation, const ExprNode& problem, int angleMode,
                              TextBox& input, const PageMetrics& m) {
    noSolution_ = false;
    if (page_) {
        closePage();
        return;
    }
    switch (operation) {
        case PanelOperation::Limit:
            savedInput_ = input.text;
            input.prefix = {u'x', sym::arrow};
            input.clear();
            return;
        case PanelOperation::Derivative:
            show(operation, problem, derivativeInX(problem, angleMode), m);
            return;
        case PanelOperation::Integral:
            show(operation, problem, integralInX(problem, angleMode), m);
            return;
    }
}

void SymbolicPanel::solveLimit(const ExprNode& problem, int angleMode, TextBox& input,
                               const PageMetrics& m) {
    noSolution_ = false;
    if (page_) {
        closePage();
        return;
    }
    std::u16string point = input.text;
    const int direction = takeDirection(point);
    CalcContext context;
    context.angleMode = angleMode;
    if (!Calculate(context, point) || DependsOnX(context.result)) return;
    limitPoint_ = context.result;
    limitDirection_ = direction;
    show(PanelOperation::Limit, problem, limitInX(problem, limitPoint_, direction, angleMode), m);
    const std::u16string kept = savedInput_.value_or(std::u16string());
    closePrompt(input);
    input.setText(kept);
}

void SymbolicPanel::show(PanelOperation operation, const ExprNode& problem,
                         std::optional<ExprNode> solution, const PageMetrics& m) {
    noSolution_ = !solution.has_value();
    solution_ = solution ? std::move(*solution) : ExprNode();
    page_ = operation;
    layout_.operation = operation;
    layOutPage(problem, m);
}

void SymbolicPanel::closePage() {
    page_.reset();
    dragging_ = false;
}

void SymbolicPanel::closePrompt(TextBox& input) {
    savedInput_.reset();
    input.prefix.clear();
}

void SymbolicPanel::reset(TextBox& input) {
    closePage();
    closePrompt(input);
    noSolution_ = false;
}

void SymbolicPanel::layOutPage(const ExprNode& problem, const PageMetrics& m) {
    pan_ = Point{};
    dragging_ = false;
    buildFormulas(problem, *m.font);
    placeOnPage(m);
}

void SymbolicPanel::buildFormulas(const ExprNode& problem, const BitmapFont& font) {
    PageLayout& p = layout_;
    p.problemTree = BuildDisplayTree(problem);
    p.problemSize = MeasureFormula(p.problemTree, font);
    if (noSolution_) {
        p.solutionTree.clear();
        p.solutionSize = FormulaSize{font.stringWidth(kNoSolutionText), font.height()};
    } else {
        p.solutionTree = BuildDisplayTree(solution_);
        p.solutionSize = MeasureFormula(p.solutionTree, font);
    }
}

// Labels stand 2f above their formulas; the solution 5f below the problem.
// The problem goes right of the operation's sign (and of a wider limit
// caption); a sign taller than the problem moves the problem down to its
// middle, a problem taller than the sign has the sign centred on it.
void SymbolicPanel::placeOnPage(const PageMetrics& m) {
    const BitmapFont& font = *m.font;
    const int f = font.height();
    const int left = m.leftMargin;
    PageLayout& p = layout_;
    const PictureSize sign = m.signs[indexOf(p.operation)];
    const SignSpacing spacing = kSignSpacing[indexOf(p.operation)];
    const bool limit = p.operation == PanelOperation::Limit;
    const bool integral = p.operation == PanelOperation::Integral;
    const int problemY = m.top + 2 * f;
    int problemX = left + sign.width + sign.width * spacing.numerator / spacing.denominator;
    p.limitCaption = limit ? limitCaption(limitPoint_, limitDirection_) : std::u16string();
    if (limit) problemX += std::max(0, font.stringWidth(p.limitCaption) - sign.width);

    p.problemLabel = Point{left / 2, m.top};
    p.solutionLabel = Point{left / 2, m.top + p.problemSize.height + 5 * f};
    p.solution = Point{left, problemY + p.problemSize.height + 5 * f};

    // For a limit the sign counts with its caption line.
    const int signExtent = sign.height + (limit ? f : 0);
    p.sign = Point{left, problemY};
    p.problem = Point{problemX, problemY};
    if (p.problemSize.height > signExtent)
        p.sign.y = problemY + p.problemSize.height / 2 - sign.height / 2;
    else
        p.problem.y = problemY + (signExtent - p.problemSize.height) / 2;
    p.caption = Point{p.sign.x, p.sign.y + sign.height + sign.height / 4};

    int problemRight = problemX + p.problemSize.width;
    if (integral) {
        p.dx = Point{problemRight + m.dx.width / 4, p.sign.y + sign.height / 2 - m.dx.height / 2};
        problemRight = p.dx.x + m.dx.width;
    }
    p.contentWidth = std::max(problemRight, p.solution.x + p.solutionSize.width + left / 2);
    p.contentHeight = p.solution.y + p.solutionSize.height + f - m.barBottom;
}

// The view is the screen below the bar.
bool SymbolicPanel::fits(const PageMetrics& m) const {
    return layout_.contentWidth < m.width && layout_.contentHeight < m.height - m.barBottom;
}

bool SymbolicPanel::tapPage(Point at, const PageMetrics& m) {
    if (fits(m)) {
        closePage();
        return true;
    }
    dragging_ = true;
    dragStartPan_ = pan_;
    dragStartPen_ = at;
    return false;
}

void SymbolicPanel::dragTo(Point pen, const PageMetrics& m) {
    if (!dragging_) return;
    dragAlong(pan_.x, dragStartPan_.x, dragStartPen_.x, pen.x, m.width, layout_.contentWidth);
    dragAlong(pan_.y, dragStartPan_.y, dragStartPen_.y, pen.y, m.height - m.barBottom,
              layout_.contentHeight);
}

}  // namespace vellmark
