#pragma once
// The symbolic panel: the limit prompt and the result pages of the limit,
// derivative and integral of the input, which depends on x. A page shows the
// problem with the operation's sign and the solution below it, both as
// formulas, and scrolls when it is larger than the view below the bar.
#include <array>
#include <optional>
#include <string>

#include "app/calculator/panel/symbolic_bar.h"
#include "app/calculator/widgets.h"
#include "engine/core/expr_node.h"
#include "platform/core/gfx/geometry.h"
#include "platform/core/skin/bitmap_font.h"
#include "present/formula/display_node.h"
#include "present/formula/formula_layout.h"

namespace vellmark {

inline constexpr std::u16string_view kProblemLabel = u"problem";
inline constexpr std::u16string_view kSolutionLabel = u"solution";
inline constexpr std::u16string_view kNoSolutionText = u"no solution found.";

struct PictureSize {
    int width = 0;
    int height = 0;
};

// What a page is laid out against.
struct PageMetrics {
    const BitmapFont* font = nullptr;  // the normal font
    int scale = 1;
    int width = 0;  // the screen
    int height = 0;
    int leftMargin = 0;  // L: the width of the left side picture
    int top = 0;         // B: where the page's first label stands
    int barBottom = 0;   // the view is the screen below it
    // The pictures of the limit, derivative and integral signs, and "dx".
    std::array<PictureSize, kPanelOperationCount> signs;
    PictureSize dx;
};

// Where everything of a page stands before scrolling.
struct PageLayout {
    PanelOperation operation = PanelOperation::Derivative;
    DisplayNode problemTree;
    DisplayNode solutionTree;
    FormulaSize problemSize;
    FormulaSize solutionSize;  // of the formula, or of kNoSolutionText
    Point problemLabel;
    Point solutionLabel;
    Point sign;
    Point problem;  // moved down when the formula is lower than its sign
    Point solution;
    std::u16string limitCaption;  // x, the arrow, the point, and + or - for one side
    Point caption;
    Point dx;
    int contentWidth = 0;
    int contentHeight = 0;  // from the bar's bottom
};

class SymbolicPanel {
  public:
    // The page shown, if any.
    std::optional<PanelOperation> page() const { return page_; }
    bool promptOpen() const { return savedInput_.has_value(); }
    bool noSolution() const { return noSolution_; }
    const ExprNode& solution() const { return solution_; }
    const PageLayout& layout() const { return layout_; }
    Point pan() const { return pan_; }
    bool dragging() const { return dragging_; }

    // A tap on a button of the bar while the prompt is closed. "limit" opens
    // the prompt: the input is kept aside and cleared, its prefix reads x and
    // the arrow. "derivative" and "integral" show their page, worked out in
    // `angleMode`. While any page is shown, every button only closes it.
    void tapButton(PanelOperation operation, const ExprNode& problem, int angleMode, TextBox& input,
                   const PageMetrics& m);
    // A tap on the bar while the prompt is open. The input is the limit point,
    // with a last "+" or "-" for the side; a point that does not evaluate, or
    // depends on x, leaves the prompt open. Otherwise the limit page shows and
    // the input kept aside comes back. The point and the limit are worked out
    // in `angleMode`.
    void solveLimit(const ExprNode& problem, int angleMode, TextBox& input, const PageMetrics& m);

    void closePage();
    // The prompt closes: its kept input is dropped and the input's prefix cleared.
    void closePrompt(TextBox& input);
    // No page and no prompt.
    void reset(TextBox& input);

    // A tap while a page is shown: closes it when it fits the view below the
    // bar (true: the tap is taken), else starts dragging it (the bar's buttons
    // may still take the tap).
    bool tapPage(Point at, const PageMetrics& m);
    // While the pen is down: the page follows it along each direction in which
    // it is larger than the view, never beyond its edges.
    void dragTo(Point pen, const PageMetrics& m);
    void endDrag() { dragging_ = false; }

  private:
    void show(PanelOperation operation, const ExprNode& problem, std::optional<ExprNode> solution,
              const PageMetrics& m);
    void layOutPage(const ExprNode& problem, const PageMetrics& m);
    void buildFormulas(const ExprNode& problem, const BitmapFont& font);
    void placeOnPage(const PageMetrics& m);
    bool fits(const PageMetrics& m) const;

    std::optional<PanelOperation> page_;
    ExprNode solution_;
    bool noSolution_ = false;
    std::optional<std::u16string> savedInput_;
    ExprNode limitPoint_;
    int limitDirection_ = 0;
    PageLayout layout_;

    Point pan_;
    bool dragging_ = false;
    Point dragStartPan_;
    Point dragStartPen_;
};

// The caption under the limit sign: x, the arrow (sym::arrow), the point
// (sym::infinity for +infinity, "-" and sym::infinity for -infinity, a bare
// number's text, else the point's linear text), and "+" or "-" for a
// one-sided limit.
std::u16string limitCaption(const ExprNode& point, int direction);

}  // namespace vellmark
