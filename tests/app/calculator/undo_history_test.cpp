// The undo history keeps a bounded number of steps, and of characters.
#include "app/calculator/undo_history.h"

#include <gtest/gtest.h>

namespace vellmark {
namespace {

TEST(UndoHistory, OldestStepsGoFirst) {
    TextBox line;
    UndoHistory history;
    history.reset(line);
    for (std::size_t i = 0; i < kMaxUndoSteps + 20; ++i) {
        line.insertChar(u'1');
        history.note(line);
    }
    EXPECT_EQ(history.steps(), kMaxUndoSteps);
    while (history.undo(line)) {
    }
    EXPECT_EQ(line.text, std::u16string(20, u'1'));  // the first 20 edits are forgotten

    // Long texts: the characters kept stay bounded.
    history.reset(line);
    const std::u16string block(kMaxUndoCharacters / 16, u'7');
    for (int i = 0; i < 10; ++i) {
        line.insert(block);
        history.note(line);
    }
    EXPECT_LT(history.steps(), 5u);  // 9 + 8 + ... blocks would not fit
    ASSERT_TRUE(history.undo(line));
    EXPECT_EQ(line.text.size(), 20 + 9 * block.size());
}

TEST(UndoHistory, CaretMovesAreNoSteps) {
    TextBox line;
    UndoHistory history;
    line.setText(u"12");
    history.reset(line);
    line.caretLeft();
    history.note(line);
    EXPECT_EQ(history.steps(), 0u);
    line.insertChar(u'+');
    history.note(line);
    ASSERT_TRUE(history.undo(line));
    EXPECT_EQ(line.text, u"12");
    EXPECT_EQ(line.caret, 1);  // where it was before the edit
    EXPECT_FALSE(history.undo(line));
}

}  // namespace
}  // namespace vellmark
