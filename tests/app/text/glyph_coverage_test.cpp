// Every character the screen can show has a glyph in both skin fonts: the
// formulas of the result pages (builtin names, numbers, the non-finite
// values, names of variables), the answer line, statistics reports, the
// input line whatever is typed, and every label and text drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/calculator/answer_line.h"
#include "app/calculator/keyboard.h"
#include "app/calculator/keypad.h"
#include "app/calculator/memory_slots.h"
#include "app/calculator/panel/symbolic_panel.h"
#include "app/calculator/screen_painter.h"
#include "app/calculator/tutorial/tutorial_steps.h"
#include "app/text/text_font.h"
#include "engine/core/function_id.h"
#include "engine/core/symbols.h"
#include "engine/stats/var_stats.h"
#include "present/formula/display_node.h"
#include "present/text/answer_text.h"
#include "present/text/input_text.h"
#include "present/text/number_text.h"
#include "present/text/statistics_text.h"
#include "tests/support/engine_support.h"

namespace vellmark {
namespace {

using Texts = std::vector<std::u16string>;

// Walks the tree depth first and keeps each node's text and operators as separate entries. An
// empty string among them is harmless, because the glyph check looks at single characters and
// finds none in it.
void addTree(Texts& texts, const DisplayNode& node) {
    texts.push_back(node.text);
    texts.push_back(node.operators);
    for (const DisplayNode& child : node.children) addTree(texts, child);
}

// What gets checked is the display tree's strings, not the expression's source text, so characters
// that exist only in the shown form are covered too.
void addFormula(Texts& texts, const ExprNode& expression) {
    addTree(texts, BuildDisplayTree(expression));
}

// The result page: every builtin as a call, and expressions of every form.
Texts formulaTexts() {
    Texts texts;
    for (FunctionId id = 0; id < kFunctionCount; ++id) {
        // The bare name is added besides the call, so its letters are checked even where the
        // display tree shows the call in another form.
        texts.emplace_back(BuiltinOutputName(id));
        // The call is built directly and never passed to Calculate, so no builtin drops out
        // because x is a poor argument for it.
        addFormula(texts, ExprNode::functionUnnormalized(id, ExprNode::variable(u"x")));
    }
    for (const char* input : {"x^2-3x+5",
                              "(2x+1)/(x^2+1)",
                              "sqrt(x+1)/x^(1/3)",
                              "sin(x)^2-x^(-2)",
                              "{1,2.5,-3}",
                              "{{1,x},{3,4}}",
                              "1/0",
                              "0/0",
                              "inf",
                              "-inf",
                              "2+3i",
                              "-i/2",
                              "1E20",
                              "1.5E-20",
                              "3/4",
                              "-3/4",
                              "0.75",
                              "pi x",
                              "e^x",
                              "x^0.3",
                              "D(f(x),x)"}) {
        CalcContext context;
        // An input that fails to calculate adds nothing and raises no failure here. The
        // ASSERT_TRUE lines at the start of the test catch the loss of the two non-finite names.
        if (Calculate(context, test_support::Input(input))) addFormula(texts, context.result);
    }
    addFormula(texts, ExprNode::interval(Number(1.0), Number(2.0)));
    return texts;
}

// A name may hold letters of both cases, "_", digits and the letter codes
// other than pi.
Texts nameTexts() {
    // One long string stands for all names, since only its set of characters matters; it need not
    // be a name that could be typed.
    std::u16string name = u"_0123456789";
    // The arithmetic yields an int, and a braced list of char16_t rejects the narrowing, hence the
    // cast. For u'b': 98 - 97 + 65 = 66, u'B'.
    for (char16_t c = u'a'; c <= u'z'; ++c) name += {c, static_cast<char16_t>(c - u'a' + u'A')};
    // The range includes both ends.
    for (char16_t c = sym::firstLetter; c <= sym::lastLetter; ++c)
        if (c != sym::pi) name.push_back(c);
    return {name};
}

Texts numberTexts() {
    Texts texts;
    // Six values in four modes give 24 texts, with zero, a negative, a tiny, a large, a
    // non-terminating and a non-finite value among them.
    for (double v : {0.0, -1.5, 1e-30, 123456789012.0, 1.0 / 3.0, std::nan("")}) {
        for (int mode : {kFormatAutomatic, kFormatScientific, kFormatEngineering, kFormatFixed})
            texts.push_back(FormatDouble(v, 10, false, mode));
    }
    for (bool fractions : {false, true}) {
        // Declared inside the loop, so ComplexText gets an empty string on each pass.
        std::u16string text;
        ComplexText(text, 0.75, -2.5, 10, false, kFormatAutomatic, fractions);
        texts.push_back(text);
        texts.push_back(slotText(1e7, 0, fractions));
        texts.push_back(slotText(0, -0.5, fractions));
        // The bound is inclusive: kAnswerModeSlot itself has a label to check.
        for (int i = 0; i <= kAnswerModeSlot; ++i) texts.push_back(settingsLabel(i, fractions));
    }
    for (const char* input : {"1/3", "2+3i", "0.0001", "1/0", "{1,2}"}) {
        CalcContext context;
        if (Calculate(context, test_support::Input(input)))
            texts.push_back(AnswerForResult(context, false).text);
    }
    return texts;
}

// Covers the report of an empty sample, of one list, and of two lists of equal length.
Texts statisticsTexts() {
    return {VarStatsText(VarStats({})), VarStatsText(VarStats({1, 2, 3.5})),
            VarStatsText(VarStats({1, 2}, {3, 4}))};
}

// Whatever the keypad and the keyboard put into the input line.
Texts inputTexts() {
    Texts texts;
    for (bool landscape : {false, true}) {
        for (bool second : {false, true}) {
            // Visits each key four times, once for each pairing of orientation and second-function
            // state.
            for (int k = 0; k < kKeyCount; ++k) {
                const KeyFace& face = keyFace(k, landscape, second);
                texts.emplace_back(face.label);
                texts.emplace_back(face.text);
            }
        }
    }
    for (int key = 0; key < 256; ++key) {
        // The two low bits of m switch the two modifiers: 0 is neither, 1 the first, 2 the second,
        // 3 both. With 256 key codes that makes 1024 lookups.
        for (int m = 0; m < 4; ++m) {
            const KeyModifiers modifiers{(m & 1) != 0, (m & 2) != 0};
            texts.push_back(keyboardAction(key, KeyList{}, modifiers).text);
        }
    }
    // Typed text: every character the input keeps of ASCII and Latin-1.
    std::u16string typed;
    // The raw range also holds control codes such as 0x7F, so it has to pass through
    // UnicodeToInput before it is checked.
    for (char16_t c = 0x20; c <= 0xFF; ++c) typed.push_back(c);
    texts.push_back(UnicodeToInput(typed));
    return texts;
}

// The texts and labels the screen draws.
Texts labelTexts() {
    Texts texts = {std::u16string(kAboutText),
                   std::u16string(kVersion),
                   std::u16string(kProblemLabel),
                   std::u16string(kSolutionLabel),
                   std::u16string(kNoSolutionText),
                   std::u16string(kEnterLimitCaption),
                   std::u16string(kSolveCaption),
                   u"error",
                   limitCaption(ExprNode::plusInfinity(), -1)};
    for (std::u16string_view caption : kPanelButtonCaptions) texts.emplace_back(caption);
    for (const TutorialStep& step : tutorialSteps()) {
        texts.emplace_back(step.text);
        texts.emplace_back(step.compactText);
        texts.emplace_back(step.expected);
    }
    return texts;
}

// Each test runs on one skin set, given as the parameter, with both of that set's fonts loaded
// from the same archive.
class GlyphCoverage : public ::testing::TestWithParam<SkinSet> {
  protected:
    void SetUp() override {
        // The archive comes from the build tree and must exist before the test runs. It is opened
        // before the fonts are read from it, and a fatal failure here makes GoogleTest skip the
        // test body.
        ASSERT_TRUE(archive_.open(std::string(VELLMARK_BINARY_DIR) + "/bin/" + kSkinArchiveName));
        ASSERT_TRUE(loadSkinFont(normal_, archive_, GetParam(), SkinFontKind::Normal));
        ASSERT_TRUE(loadSkinFont(blue_, archive_, GetParam(), SkinFontKind::Blue));
    }

    // The characters of `texts` that a font lacks (line feeds are not drawn).
    void expectAllDrawn(const Texts& texts, const char* what) {
        // A set reports each missing character once, however often it occurs. Holding int makes
        // the message print character codes, and a code listed may be absent from one font or from
        // both.
        std::set<int> missing;
        for (const std::u16string& text : texts) {
            for (char16_t c : text) {
                if (c == u'\n') continue;
                for (const TextFont* font : {&normal_, &blue_})
                    if (!font->font().glyph(c)) missing.insert(c);
            }
        }
        // EXPECT rather than ASSERT lets the remaining groups be checked after one fails; `what`
        // tells them apart in the output.
        EXPECT_TRUE(missing.empty()) << what << ": " << ::testing::PrintToString(missing);
    }

    SkinArchive archive_;
    TextFont normal_;
    TextFont blue_;
};

// The part must lie within a single entry; text split over two display nodes does not match.
bool holds(const Texts& texts, std::u16string_view part) {
    for (const std::u16string& text : texts)
        if (text.find(part) != std::u16string::npos) return true;
    return false;
}

// The assertions come first because the coverage check would pass on texts that were never
// generated.
TEST_P(GlyphCoverage, EveryShownCharacterHasAGlyph) {
    // The texts that lost letters before the fonts were widened are among them.
    ASSERT_TRUE(holds(formulaTexts(), u"ComplexInfinity"));
    ASSERT_TRUE(holds(formulaTexts(), u"Indeterminate"));
    // The braces build a two-character string from the list; parentheses would select the
    // constructor taking a count and a character.
    ASSERT_TRUE(holds(statisticsTexts(), std::u16string{sym::summation, u'x'}));
    ASSERT_TRUE(holds(statisticsTexts(), std::u16string{sym::lowerSigma, u'x'}));
    expectAllDrawn(formulaTexts(), "formulas");
    expectAllDrawn(nameTexts(), "names");
    expectAllDrawn(numberTexts(), "numbers and answers");
    expectAllDrawn(statisticsTexts(), "statistics");
    expectAllDrawn(inputTexts(), "input");
    expectAllDrawn(labelTexts(), "labels");
}

// Runs the test once per skin set, so a glyph present in only one set still fails for the other.
INSTANTIATE_TEST_SUITE_P(BothSets, GlyphCoverage, ::testing::Values(SkinSet::Qvga, SkinSet::Vga));

}  // namespace
}  // namespace vellmark
