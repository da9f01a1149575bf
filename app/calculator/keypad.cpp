/*
 * Answers what a key shows and inserts from four constant tables, one for each combination of
 * orientation and mode. A key's place in a table is its index, so the order of the entries matters
 * and moving one moves the key. Small constexpr helpers build the entries, and the texts they
 * refer to are constants that last as long as the program. editWithKeypad() acts on the role and
 * text of the face returned here.
 */
#include "app/calculator/keypad.h"

#include <array>

#include "engine/core/symbols.h"

namespace vellmark {
namespace {

using Table = std::array<KeyFace, kKeyCount>;

constexpr KeyFace second{KeyRole::Second, u"2nd", u""};
constexpr KeyFace backspace{KeyRole::Backspace, u"", u""};
constexpr KeyFace hidden{KeyRole::Hidden, u"", u""};

// For keys whose label is also what they insert, such as digits and operators.
constexpr KeyFace key(std::u16string_view label) {
    return KeyFace{KeyRole::Insert, label, label};
}
// A function key inserts its name and the opening bracket.
constexpr KeyFace function(std::u16string_view label, std::u16string_view text) {
    return KeyFace{KeyRole::Insert, label, text, true};
}
constexpr KeyFace symbol(std::u16string_view label, std::u16string_view text) {
    return KeyFace{KeyRole::Insert, label, text};
}

// The symbol keys, labelled with the calculator's code units.
constexpr char16_t kSquareLabel[] = {u'x', sym::squared, u'\0'};
// The closing zero is needed in these arrays: converting one to a string view counts the
// characters up to it, giving a length of 2 here.
constexpr char16_t kRootText[] = {sym::rootSign, u'(', u'\0'};
constexpr char16_t kExponentialLabel[] = {sym::e, u'^', u'x', u'\0'};
constexpr char16_t kExponentialText[] = {sym::e, u'^', u'(', u'\0'};

constexpr KeyFace square = symbol(kSquareLabel, sym::text<sym::squared>);
constexpr KeyFace exponent = key(sym::text<sym::exponentSign>);
constexpr KeyFace root = symbol(sym::text<sym::rootSign>, kRootText);
constexpr KeyFace pi = key(sym::text<sym::pi>);
constexpr KeyFace euler = key(sym::text<sym::e>);
constexpr KeyFace imaginary = key(sym::text<sym::i>);
constexpr KeyFace infinity = key(sym::text<sym::infinity>);
constexpr KeyFace exponential = symbol(kExponentialLabel, kExponentialText);
// Built with symbol() because the inserted text is not the label plus a bracket, which is what the
// function flag stands for.
constexpr KeyFace log = symbol(u"log", u"log10(");

constexpr Table kPortraitPrimary{
    second,    key(u"("), key(u")"), backspace, key(u"7"), key(u"8"), key(u"9"),
    key(u"/"), key(u"4"), key(u"5"), key(u"6"), key(u"*"), key(u"1"), key(u"2"),
    key(u"3"), key(u"-"), key(u"0"), key(u"."), key(u"x"), key(u"+"),
};

// Lines up index by index with the primary table: index 4 is "7" there and "sin" here. "2nd" and
// backspace keep indices 0 and 3, so both work in either mode.
constexpr Table kPortraitSecond{
    second,
    square,
    exponent,
    backspace,
    function(u"sin", u"sin("),
    function(u"cos", u"cos("),
    function(u"tan", u"tan("),
    root,
    function(u"asin", u"asin("),
    function(u"acos", u"acos("),
    function(u"atan", u"atan("),
    key(u"^"),
    function(u"ln", u"ln("),
    exponential,
    log,
    key(u"!"),
    pi,
    euler,
    imaginary,
    infinity,
};

constexpr Table kLandscapePrimary{
    second,    key(u"7"), key(u"8"), key(u"9"), backspace, key(u"/"), key(u"4"),
    key(u"5"), key(u"6"), key(u"-"), key(u"*"), key(u"1"), key(u"2"), key(u"3"),
    key(u"+"), hidden,    key(u"0"), key(u"."), key(u"x"), hidden,
};

// Has no backspace: index 4, which deletes in the primary table, inserts the root sign and its
// bracket here. The round brackets are found only in this mode, while index 0 and the hidden keys
// 15 and 19 stay where they were.
constexpr Table kLandscapeSecond{
    second,
    key(u"("),
    key(u")"),
    square,
    root,
    pi,
    function(u"sin", u"sin("),
    function(u"cos", u"cos("),
    function(u"tan", u"tan("),
    key(u"^"),
    euler,
    function(u"asin", u"asin("),
    function(u"acos", u"acos("),
    function(u"atan", u"atan("),
    imaginary,
    hidden,
    log,
    function(u"ln", u"ln("),
    infinity,
    hidden,
};

}  // namespace

const KeyFace& keyFace(int index, bool landscape, bool secondMode) {
    const Table& table = landscape ? (secondMode ? kLandscapeSecond : kLandscapePrimary)
                                   : (secondMode ? kPortraitSecond : kPortraitPrimary);
    // Static, because a reference to it is returned and has to outlive the call.
    static constexpr KeyFace none = hidden;
    // An index outside 0 to 19 gets the hidden face, which editWithKeypad() refuses.
    if (index < 0 || index >= kKeyCount) return none;
    return table[static_cast<std::size_t>(index)];
}

}  // namespace vellmark
