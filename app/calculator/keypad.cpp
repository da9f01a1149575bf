#include "app/calculator/keypad.h"

#include <array>

namespace vellmark {
namespace {

using Table = std::array<KeyFace, kKeyCount>;

constexpr KeyFace second{KeyRole::Second, u"2nd", u""};
constexpr KeyFace backspace{KeyRole::Backspace, u"", u""};
constexpr KeyFace hidden{KeyRole::Hidden, u"", u""};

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

// Symbols: 128 exponent sign, 133 superscript 2, 135 root sign, 219
// infinity, 220 e, 221 i, 237 pi.
constexpr KeyFace square = symbol(u"x\x85", u"\x85");
constexpr KeyFace exponent = key(u"\x80");
constexpr KeyFace root = symbol(u"\x87", u"\x87(");
constexpr KeyFace pi = key(u"\xed");
constexpr KeyFace euler = key(u"\xdc");
constexpr KeyFace imaginary = key(u"\xdd");
constexpr KeyFace infinity = key(u"\xdb");
constexpr KeyFace exponential = symbol(u"\xdc^x", u"\xdc^(");
constexpr KeyFace log = symbol(u"log", u"log10(");

constexpr Table kPortraitPrimary{
    second,    key(u"("), key(u")"), backspace, key(u"7"), key(u"8"), key(u"9"),
    key(u"/"), key(u"4"), key(u"5"), key(u"6"), key(u"*"), key(u"1"), key(u"2"),
    key(u"3"), key(u"-"), key(u"0"), key(u"."), key(u"x"), key(u"+"),
};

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
    static constexpr KeyFace none = hidden;
    if (index < 0 || index >= kKeyCount) return none;
    return table[static_cast<std::size_t>(index)];
}

}  // namespace vellmark
