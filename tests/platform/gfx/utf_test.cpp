/*
 * Checks conversion between UTF-16 and UTF-8 both ways, with characters of one to four bytes, and
 * the replacement of malformed input by U+FFFD instead of a failure.
 */
#include "platform/core/gfx/utf.h"

#include <gtest/gtest.h>

namespace vellmark {
namespace {

TEST(UtfTest, RoundTripsEveryPlane) {
    std::u16string text = u"x\u00ed\u03c0\u221e\U0001F600";
    std::string utf8 = toUtf8(text);
    EXPECT_EQ(utf8, "x\xc3\xad\xcf\x80\xe2\x88\x9e\xf0\x9f\x98\x80");
    EXPECT_EQ(fromUtf8(utf8), text);
}

TEST(UtfTest, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        std::string in;
        std::u16string out;
    } cases[] = {
        {"a\xff"
         "b",
         u"a\ufffdb"},
        {"\xc3", u"\ufffd"},                                // cut short at the end
        {"\xc3(", u"\ufffd("},                              // bad continuation
        {"\xc0\x80", u"\ufffd\ufffd"},                      // overlong
        {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},            // encoded surrogate
        {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},  // beyond U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(fromUtf8(c.in), c.out);
    // A lone surrogate cannot be written as an escape in a literal, so the string is built from
    // its number. Only the surrogate is replaced; the letter after it survives.
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800)) + u"a"),
              "\xef\xbf\xbd"
              "a");
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xDC00))), "\xef\xbf\xbd");
}

}  // namespace
}  // namespace vellmark
