// Text laid out with the skin's own fonts from the built windows.vfs.
#include <gtest/gtest.h>

#include "app/text/text_font.h"
#include "engine/core/symbols.h"

namespace vellmark {
namespace {

class SkinText : public ::testing::TestWithParam<SkinSet> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(archive_.open(std::string(VELLMARK_BINARY_DIR) + "/bin/" + kSkinArchiveName));
        ASSERT_TRUE(loadSkinFont(font_, archive_, GetParam(), SkinFontKind::Normal));
        ASSERT_TRUE(loadSkinFont(blue_, archive_, GetParam(), SkinFontKind::Blue));
    }
    int scale() const { return GetParam() == SkinSet::Vga ? 2 : 1; }

    SkinArchive archive_;
    TextFont font_;
    TextFont blue_;
};

TEST_P(SkinText, TutorialSentenceWrapsBetweenWords) {
    const int s = scale();
    const std::u16string text =
        u"tap the 2nd key to see the second functions of the keypad, then tap sin to type "
        u"the sine function into the input line.";
    const LayoutBox box{15 * s, 110 * s, 240 * s - 12 * s, 320 * s};
    const auto records = font_.layout(text, box);
    ASSERT_EQ(records.size(), text.size());
    int lines = 1;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Every glyph stays inside the box.
        EXPECT_LE(records[i].x + font_.charWidth(records[i].character), box.right);
        EXPECT_EQ(records[i].character, text[i]);
        if (i > 0 && records[i].y != records[i - 1].y) {
            ++lines;
            EXPECT_EQ(records[i].y, records[i - 1].y + font_.height() + 3);
            EXPECT_EQ(records[i].x, box.left);
            // The closed line ends with a break character: no word is split.
            EXPECT_TRUE(TextFont::isBreakCharacter(records[i - 1].character))
                << "line " << lines << " starts at " << i;
        }
    }
    EXPECT_GE(lines, 3);
}

TEST_P(SkinText, FontsMeasureTheSymbols) {
    // Every symbol of the input has a glyph in both fonts.
    for (char16_t c : {sym::infinity, sym::i, sym::squared, sym::inverse, sym::pi, sym::e,
                       sym::exponentSign, sym::rootSign, sym::arrow}) {
        EXPECT_GT(font_.charWidth(c), 0) << static_cast<int>(c);
        EXPECT_GT(blue_.charWidth(c), 0) << static_cast<int>(c);
    }
    EXPECT_EQ(font_.lineSpacing(), 3);
    EXPECT_GT(font_.height(), 9 * scale());
    // The caret after "x" + arrow + "0" stands where the next glyph would go.
    const std::u16string caption = {u'x', sym::arrow, u'0'};
    const LayoutBox box{0, 0, 240 * scale(), 100 * scale()};
    EXPECT_EQ(font_.caretRect(caption, box, 3).left,
              font_.stringWidth(caption) + font_.pairSpacing(u'0', 0));
}

INSTANTIATE_TEST_SUITE_P(BothSets, SkinText, ::testing::Values(SkinSet::Qvga, SkinSet::Vga));

}  // namespace
}  // namespace vellmark
