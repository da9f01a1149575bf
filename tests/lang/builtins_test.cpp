/*
 * Pins the tables that tie builtin function ids to the names users type and the names printed in
 * results, plus the character tests for names. Input names and ids must be inverse to each other,
 * while output names are a separate mapping that may differ or be empty. Ids outside the table
 * yield an empty name, and unknown names yield kNoFunction.
 */
#include "engine/lang/builtins.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/lang/token.h"

namespace vellmark {
namespace {

TEST(BuiltinNames, InputNamesSitAtTheirIds) {
    struct Case {
        FunctionId id;
        std::u16string_view name;
    };
    const Case cases[] = {
        {fn::sin, u"sin"},
        {fn::acoth, u"acoth"},
        {fn::log10, u"log10"},
        {fn::sign, u"sign"},
        {fn::nCr, u"nCr"},
        {fn::Sum, u"Sum"},
        {fn::RowReduce, u"RowReduce"},
        {fn::atan2, u"atan2"},
        {fn::FPdf, u"FPdf"},
        {fn::GeoCdf, u"GeoCdf"},
        {fn::exp, u"exp"},
        {fn::FSeries, u"FSeries"},
        {fn::angle, u"angle"},
        {fn::Cross, u"Cross"},
        {fn::VectorNorm, u"VectorNorm"},
        {fn::Clear, u"Clear"},
        {fn::Together, u"Together"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuiltinInputName(c.id), c.name) << c.id;
        EXPECT_EQ(LookupBuiltin(c.name), c.id);
    }
    // Literal numbers catch a renumbering that moves the constants and the table together, which
    // the comparisons above would miss.
    EXPECT_EQ(fn::sin, 0);
    EXPECT_EQ(fn::Integrate, 68);
    EXPECT_EQ(fn::Together, 120);
}

TEST(BuiltinNames, ExactlyTheNamedIdsRoundTrip) {
    std::set<std::u16string_view> names;
    for (FunctionId id = 0; id < kFunctionCount; ++id) {
        std::u16string_view name = BuiltinInputName(id);
        // Nameless ids are skipped because an empty name looks up as kNoFunction and could not
        // round trip.
        if (name.empty()) continue;
        names.insert(name);
        EXPECT_EQ(LookupBuiltin(name), id) << id;
    }
    // Ids 0 to 120 make 121 slots, and the nine nameless ones listed below leave 112. A name used
    // twice would shrink the set.
    EXPECT_EQ(names.size(), 112u);
    for (FunctionId id : {35, 36, 37, 38, 45, 82, 83, 84, 104}) {
        EXPECT_TRUE(BuiltinInputName(id).empty()) << id;
    }
    EXPECT_TRUE(BuiltinInputName(-1).empty());
    EXPECT_TRUE(BuiltinInputName(121).empty());
}

TEST(BuiltinNames, LookupIsExactAndCaseSensitive) {
    // Covers wrong case, a prefix of a name (si), a name with extra letters (sinx) and empty text.
    for (std::u16string_view name : {u"Sin", u"SIN", u"si", u"sinx", u"", u"expand", u"x"}) {
        EXPECT_EQ(LookupBuiltin(name), kNoFunction);
    }
    EXPECT_EQ(LookupBuiltin(u"Expand"), fn::Expand);
}

TEST(BuiltinNames, OutputNamesDifferWhereTheTableSays) {
    // exp prints as the e character raised to its argument.
    static constexpr char16_t kExpName[] = {sym::e, u'^', u'\0'};
    struct Case {
        FunctionId id;
        std::u16string_view name;
    };
    // An empty expected name means the id has no output name, even where it has an input name, as
    // sign does. kExpName becomes a view by scanning to its terminating zero, so that zero must
    // stay. The last two ids lie outside the table on either side.
    const Case cases[] = {
        {fn::sin, u"sin"},
        {fn::log10, u"log10"},
        {fn::ln, u"ln"},
        {fn::abs, u"abs"},
        {fn::FPdf, u"Fpdf"},
        {fn::FCdf, u"Fcdf"},
        {fn::GeoPdf, u"GeometericPdf"},
        {fn::GeoCdf, u"GeometericCdf"},
        {fn::exp, kExpName},
        {fn::Integrate, u"Integrate"},
        {fn::D, u"D"},
        {fn::im, u"im"},
        {fn::sign, u""},
        {fn::sqrt, u""},
        {fn::Expand, u""},
        {fn::degreeMark, u""},
        {-5, u""},
        {400, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(BuiltinOutputName(c.id), c.name) << c.id;

    // Appending must keep the text already there.
    std::u16string text = u"x";
    AppendBuiltinOutputName(text, fn::cosh);
    EXPECT_EQ(text, u"xcosh");
}

TEST(CharacterClasses, SymbolCodeUnitsAreNotLetters) {
    EXPECT_TRUE(IsNameStart(u'a') && IsNameStart(u'Z') && IsNameStart(u'_'));
    EXPECT_TRUE(IsNameStart(222) && IsNameStart(255) && IsNameStart(236) && IsNameStart(238));
    // The value 256 lies just past 255, which is accepted above.
    for (char16_t c : {sym::pi, sym::e, sym::i, sym::infinity, u'0', u'.', u'@', char16_t(256)}) {
        EXPECT_FALSE(IsNameStart(c)) << int(c);
    }
    // A digit may continue a name but not start one, as u'0' in the list above shows.
    EXPECT_TRUE(IsNameContinuation(u'7'));
    EXPECT_FALSE(IsNameContinuation(u'.'));
    EXPECT_TRUE(IsDigit(u'0') && IsDigit(u'9'));
    EXPECT_FALSE(IsDigit(u'a'));
}

}  // namespace
}  // namespace vellmark
