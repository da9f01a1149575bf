// The symbolic panel driven headless: the bar over an input in x, the limit
// prompt, the three result pages, and scrolling a page larger than the view.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/calculator/panel/panel_operations.h"
#include "present/text/expr_text.h"
#include "tests/support/calculator_fixture.h"
#include "tests/support/engine_support.h"

namespace vellmark {
namespace {

using test::Calculator;
using test::centre;
namespace fs = std::filesystem;
using test_support::Parse;
using test_support::ValueAt;

// A display size in pixels. The looping tests pass the two numbers to run() and use screenName()
// to tell the runs apart.
struct Screen {
    int width;
    int height;
};
// Two sizes, each upright and on its side, so a loop over them covers both orientations of a small
// and a large display.
constexpr Screen kScreens[] = {{240, 320}, {480, 640}, {320, 240}, {640, 480}};

// Gives "240x320" for {240, 320}. The text becomes part of the saved image names, so two equal
// sizes in the list would overwrite each other's images.
std::string screenName(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The integrator is not wired in while Integrate stays unevaluated.
bool integrationAvailable() {
    // Asks the engine itself for the integral of plain x and takes an empty result to mean that
    // there is no integrator. IntegralPage therefore starts to run once a value comes back, with
    // no switch to change here.
    return integralInX(Parse("x"), kAngleRadians).has_value();
}

// Each test hands run() two functions: the first sets out the typing, taps and captures in order,
// the second checks the state the calculator ended in. A page that is closed again is gone by
// then, so what shows just for a while is gathered in local variables through eachFrame.
class Panel : public Calculator {
  protected:
    Point button(PanelOperation operation) {
        // The operation's value is the index into the bar's buttons, so the buttons must stand in
        // the order of the PanelOperation values.
        return centre(app_->symbolicBar().buttons[static_cast<std::size_t>(operation)].tap);
    }
    // The bottom right corner of the page.
    Point onPage() {
        // Five pixels in from both far edges: metrics of 480 by 640 give the point (475, 635).
        const PageMetrics m = app_->pageMetrics();
        return Point{m.width - 5, m.height - 5};
    }
    // Flattens the solution into one line of text that can be compared with a literal. In it the
    // character 0x85 is the raised 2 of x².
    std::u16string solutionText() const { return LinearText(app_->panel().solution()); }
};

TEST_F(Panel, DerivativePageOpensAndClosesOnItsButton) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screenName(screen));
        fs::remove_all(folder_);  // each screen starts afresh
        bool barShown = false, pageShown = false;
        std::u16string solution;
        run(
            screen.width, screen.height,
            [&] {
                typeText("5x^3");
                platform_->saveFrameAt(
                    clock_, VELLMARK_BINARY_DIR "/panel-bar-" + screenName(screen) + ".png");
                // The picture of the bar is taken at clock_ itself, so the time moves on by 100
                // before the tap. Without the step the tap would fall on the moment of the
                // capture.
                clock_ += 100;
                tapAt(button(PanelOperation::Derivative));
                saveAt("panel-derivative-" + screenName(screen) + ".png");
                // The second tap closes the page, so its text has to be read while it is open. The
                // flags turn from false to true and stay there, so one frame with the bar and one
                // with the page are enough.
                eachFrame = [&](std::uint64_t) {
                    barShown = barShown || app_->symbolicInput();
                    if (app_->panel().page() == PanelOperation::Derivative) {
                        pageShown = true;
                        solution = solutionText();
                    }
                };
                tapAt(button(PanelOperation::Derivative));
            },
            [&] {
                // An input in x has no number to show, so the answer line is empty even after the
                // page has closed.
                EXPECT_EQ(app_->answerText(), u"");
                EXPECT_FALSE(app_->panel().page().has_value());
            });
        EXPECT_TRUE(barShown);
        EXPECT_TRUE(pageShown);
        // The derivative of 5x³ is 3 · 5x² = 15x². An empty text here would mean that no frame saw
        // the page.
        EXPECT_EQ(solution, u"15x\u0085");
    }
}

TEST_F(Panel, FailedIntegralShowsNoSolution) {
    run(
        480, 640,
        [&] {
            // x^x has no antiderivative in elementary functions, so the result is the same with or
            // without a working integrator. The page opens all the same and says that there is no
            // solution.
            typeText("x^x");
            tapAt(button(PanelOperation::Integral));
            saveAt("panel-no-solution.png");
        },
        [&] {
            ASSERT_EQ(app_->panel().page(), PanelOperation::Integral);
            EXPECT_TRUE(app_->panel().noSolution());
            // The page makes room for the text in place of a solution.
            const PageMetrics m = app_->pageMetrics();
            EXPECT_EQ(app_->panel().layout().solutionSize.width,
                      m.font->stringWidth(kNoSolutionText));
        });
}

TEST_F(Panel, IntegralPage) {
    if (!integrationAvailable()) GTEST_SKIP() << "Integrate is not wired in yet";
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screenName(screen));
        fs::remove_all(folder_);  // each screen starts afresh
        run(
            screen.width, screen.height,
            [&] {
                typeText("5x^3");
                tapAt(button(PanelOperation::Integral));
                saveAt("panel-integral-" + screenName(screen) + ".png");
            },
            [&] {
                ASSERT_EQ(app_->panel().page(), PanelOperation::Integral);
                EXPECT_FALSE(app_->panel().noSolution());
                // Compares a value rather than the text, so the integrator may write the result in
                // whatever form it likes. 5x⁴/4 at 1.5 is 5 · 5.0625 / 4 = 6.328125, which also
                // requires that no constant is added.
                const std::optional<double> at = ValueAt(app_->panel().solution(), u"x", 1.5);
                ASSERT_TRUE(at.has_value());
                EXPECT_NEAR(*at, 5 * 1.5 * 1.5 * 1.5 * 1.5 / 4, 1e-9);
            });
    }
}

// "x²" from the keypad, the limit from the right at 3.
TEST_F(Panel, OneSidedLimitThroughThePrompt) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screenName(screen));
        fs::remove_all(folder_);  // each screen starts afresh
        std::u16string emptyPromptCaption, typedPromptCaption, prefix;
        run(
            screen.width, screen.height,
            [&] {
                tapKey(u"x");
                tapSecondKey(u"x\u0085");
                tapAt(button(PanelOperation::Limit));
                eachFrame = [&](std::uint64_t) {
                    // Frames before the prompt opens and after it closes are passed over, so each
                    // variable keeps what the last matching frame with an open prompt showed.
                    if (!app_->panel().promptOpen()) return;
                    // The caption changes with the first character typed, so an empty input and a
                    // typed one are recorded in separate variables.
                    const std::u16string caption(app_->symbolicBar().buttons.front().caption);
                    prefix = app_->inputLine().prefix;
                    (app_->inputText().empty() ? emptyPromptCaption : typedPromptCaption) = caption;
                };
                type(u"3+");
                saveAt("panel-limit-prompt-" + screenName(screen) + ".png");
                tapAt(centre(app_->symbolicBar().rect));
                saveAt("panel-limit-" + screenName(screen) + ".png");
            },
            [&] {
                ASSERT_EQ(app_->panel().page(), PanelOperation::Limit);
                EXPECT_EQ(solutionText(), u"9");
                // The caption is the prefix of the prompt, x and the 0x88 sign, followed by the
                // typed 3+.
                EXPECT_EQ(app_->panel().layout().limitCaption, u"x\u00883+");
                // The prompt is closed and the input is the problem again.
                EXPECT_FALSE(app_->panel().promptOpen());
                EXPECT_EQ(app_->inputText(), u"x\u0085");
                EXPECT_EQ(app_->inputLine().prefix, u"");
            });
        EXPECT_EQ(prefix, u"x\u0088");
        EXPECT_EQ(emptyPromptCaption, u"enter a limit value");
        EXPECT_EQ(typedPromptCaption, u"solve");
    }
}

TEST_F(Panel, LimitPointInXLeavesThePromptOpen) {
    run(
        480, 640,
        [&] {
            typeText("1/x");
            tapAt(button(PanelOperation::Limit));
            // The limit point is x itself, which is no fixed value to approach, so the tap on the
            // bar opens no page. The input line goes on holding this x and not the problem 1/x.
            tapKey(u"x");
            tapAt(centre(app_->symbolicBar().rect));
        },
        [&] {
            EXPECT_TRUE(app_->panel().promptOpen());
            EXPECT_FALSE(app_->panel().page().has_value());
            EXPECT_EQ(app_->inputText(), u"x");
        });
}

TEST_F(Panel, LimitAtInfinityIsCaptionedWithTheInfinitySign) {
    run(
        480, 640,
        [&] {
            typeText("1/x");
            tapAt(button(PanelOperation::Limit));
            tapSecondKey(u"\u00db");
            tapAt(centre(app_->symbolicBar().rect));
        },
        [&] {
            ASSERT_EQ(app_->panel().page(), PanelOperation::Limit);
            EXPECT_EQ(app_->panel().layout().limitCaption, u"x\u0088\u00db");
            // 1/x shrinks towards 0 as x grows without bound.
            EXPECT_EQ(solutionText(), u"0");
        });
}

// A page that fits closes on a tap below the bar; the clear button, hidden
// while a page is shown, is not reached.
TEST_F(Panel, SmallPageClosesOnATap) {
    run(
        480, 640,
        [&] {
            typeText("5x^3");
            tapAt(button(PanelOperation::Derivative));
            tapAt(onPage());
        },
        [&] {
            EXPECT_FALSE(app_->panel().page().has_value());
            EXPECT_TRUE(app_->symbolicInput());
            // Had the tap reached the clear button, the input would be empty now.
            EXPECT_EQ(app_->inputText(), u"5x^3");
        });
}

// A page wider and taller than the view follows the pen and stops at its
// edges: never right of or below its start, never beyond its far edges.
TEST_F(Panel, DraggingALargePageStopsAtItsEdges) {
    // The highest values start at -1, so the checks for 0 at the end pass only if some frame saw
    // the page at its start position. The lowest start at 0 and must be pulled below it by the
    // drags.
    int minX = 0, maxX = -1, minY = 0, maxY = -1;
    bool wasDragging = false;
    run(
        240, 320,
        [&] {
            typeText("1/(2+1/(2+1/(2+1/(2+1/(2+1/(2+1/(2+x^9+x^8+x^7+x^6+x^5+x^4+x^3+x^2)))))))");
            tapAt(button(PanelOperation::Derivative));
            saveAt("panel-large.png");
            eachFrame = [&](std::uint64_t) {
                const Point pan = app_->panel().pan();
                minX = std::min(minX, pan.x), maxX = std::max(maxX, pan.x);
                minY = std::min(minY, pan.y), maxY = std::max(maxY, pan.y);
                wasDragging = wasDragging || app_->panel().dragging();
            };
            const Point start{120, 300};
            // The targets must ask for more than the page can move, so that its edges and not the
            // pen decide where it stops. From (120, 300) the first drag asks for 3120 to the left
            // and 3300 up, the second brings the page back to 0.
            drag(start, Point{-3000, -3000});
            drag(start, Point{3000, 3000});
            drag(start, Point{-3000, -3000});
            saveAt("panel-dragged.png");
        },
        [&] {
            ASSERT_EQ(app_->panel().page(), PanelOperation::Derivative);
            const PageLayout& page = app_->panel().layout();
            const PageMetrics m = app_->pageMetrics();
            // The page scrolls in the part below the bar, so the bar's height is taken off.
            // Across, a page 700 wide in a view 240 wide could go to 240 - 700 = -460 and no
            // further.
            const int viewHeight = m.height - m.barBottom;
            ASSERT_GT(page.contentWidth, m.width);
            ASSERT_GT(page.contentHeight, viewHeight);
            // The last drag took the page to its far corner and left it there.
            EXPECT_EQ(app_->panel().pan(),
                      (Point{m.width - page.contentWidth, viewHeight - page.contentHeight}));
            EXPECT_FALSE(app_->panel().dragging());
            EXPECT_EQ(minX, m.width - page.contentWidth);
            EXPECT_EQ(minY, viewHeight - page.contentHeight);
        });
    EXPECT_TRUE(wasDragging);
    EXPECT_EQ(maxX, 0);
    EXPECT_EQ(maxY, 0);
}

// A page larger than the view does not close on a tap, but its button closes it.
TEST_F(Panel, LargePageClosesOnItsButton) {
    std::map<std::uint64_t, bool> shown;
    std::uint64_t afterPageTap = 0;
    run(
        240, 320,
        [&] {
            typeText("1/(2+1/(2+1/(2+1/(2+1/(2+x^9+x^8+x^7+x^6+x^5+x^4+x^3+x^2)))))");
            tapAt(button(PanelOperation::Derivative));
            tapAt(onPage());
            // Marks the time between the two taps. The first frame at or after it shows what the
            // tap on the page did, before the button closes the page.
            afterPageTap = mark();
            // With the derivative page open, this tap must leave no page at all rather than swap
            // it for the integral page.
            tapAt(button(PanelOperation::Integral));
            eachFrame = [&](std::uint64_t atMs) { shown[atMs] = app_->panel().page().has_value(); };
        },
        [&] { EXPECT_FALSE(app_->panel().page().has_value()); });
    // lower_bound gives the end of the map if no frame was recorded that late, and the end must
    // not be dereferenced, so this check has to stop the test first.
    ASSERT_NE(shown.lower_bound(afterPageTap), shown.end());
    EXPECT_TRUE(shown.lower_bound(afterPageTap)->second);
}

// Leaving x closes the page and the bar; the clear button ends everything.
TEST_F(Panel, EditsAndTheClearButtonLeaveSymbolicMode) {
    // Starts as true, so the test fails unless a frame with an empty input is seen outside
    // symbolic mode.
    bool symbolicAfterClear = true;
    run(
        480, 640,
        [&] {
            typeText("2x");
            tapAt(button(PanelOperation::Limit));
            typeText("1");
            tapAt(centre(app_->clearButtonRect()));
            eachFrame = [&](std::uint64_t) {
                // Every frame with an empty input overwrites the value. The prompt is empty too
                // before the 1 is typed, so it is the last such frame that counts.
                if (app_->inputText().empty()) symbolicAfterClear = app_->symbolicInput();
            };
            typeText("2");
        },
        [&] {
            EXPECT_FALSE(app_->panel().promptOpen());
            EXPECT_EQ(app_->inputLine().prefix, u"");
            // The answer 2 shows that neither the 2x nor the limit value 1 was kept.
            EXPECT_EQ(app_->answerText(), u"2");
        });
    EXPECT_FALSE(symbolicAfterClear);
}

}  // namespace
}  // namespace vellmark
