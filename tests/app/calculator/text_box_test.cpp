// Editing rules of the input line's text box.
#include <gtest/gtest.h>

#include "app/calculator/widgets.h"

namespace vellmark {
namespace {

TEST(TextBox, EditsAtTheCaret) {
    TextBox box;
    box.insert(u"15");
    box.setCaret(1);
    box.insertChar(u'+');
    EXPECT_EQ(box.text, u"1+5");
    EXPECT_EQ(box.caret, 2);
    box.backspace();
    EXPECT_EQ(box.text, u"15");
    box.deleteForward();
    EXPECT_EQ(box.text, u"1");
    box.deleteForward();  // nothing after the caret
    EXPECT_EQ(box.text, u"1");
    EXPECT_FALSE(box.setCaret(2));
    EXPECT_FALSE(box.setCaret(-1));
    EXPECT_EQ(box.caret, 1);
    box.setCaret(0);
    box.backspace();  // nothing before the caret
    EXPECT_EQ(box.text, u"1");
    EXPECT_EQ(box.caret, 0);
}

TEST(TextBox, CaretBeyondTheEnd) {
    TextBox box;
    box.text = u"12";
    box.caret = 7;
    // Insert starts over at the front; backspace works from the end.
    box.insert(u"x");
    EXPECT_EQ(box.text, u"x12");
    box.caret = 9;
    box.backspace();
    EXPECT_EQ(box.text, u"x1");
    EXPECT_EQ(box.caret, 2);
}

TEST(TextBox, ReadOnlyRefusesEdits) {
    TextBox box;
    box.text = u"ab";
    box.caret = 1;
    box.readOnly = true;
    box.insert(u"z");
    box.backspace();
    box.deleteForward();
    EXPECT_EQ(box.text, u"ab");
}

TEST(TextBox, CaretBlinksHalfEachSecondFromTheLastEdit) {
    TextBox box;
    box.restartBlink(1000);
    EXPECT_TRUE(box.caretVisible(1000));
    EXPECT_TRUE(box.caretVisible(1499));
    EXPECT_FALSE(box.caretVisible(1500));
    EXPECT_FALSE(box.caretVisible(1999));
    EXPECT_TRUE(box.caretVisible(2000));
}

TEST(Widget, PressAndReleaseFollowTheHitRule) {
    Widget w;
    w.x = 10;
    w.y = 10;
    w.width = 20;
    w.height = 20;
    EXPECT_FALSE(w.pressAt(10, 15));  // on the border: outside
    EXPECT_TRUE(w.pressAt(11, 15));
    EXPECT_TRUE(w.pressed);
    EXPECT_FALSE(w.releaseAt(50, 50));  // released outside: no release action
    EXPECT_FALSE(w.pressed);
    w.visible = false;
    EXPECT_FALSE(w.pressAt(15, 15));
    MemorySlot slot;
    slot.x = slot.y = 0;
    slot.width = slot.height = 10;
    EXPECT_FALSE(slot.pressAt(5, 5));  // a free slot does not answer
    slot.occupied = true;
    EXPECT_TRUE(slot.pressAt(5, 5));
}

}  // namespace
}  // namespace vellmark
