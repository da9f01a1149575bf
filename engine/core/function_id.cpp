/*
 * Maps a builtin's number to the name it prints under. A short list of id and name rows is
 * expanded at compile time into an array indexed by id, so a lookup is one range check and one
 * index. Ids without a row keep the empty view the array starts with, and the append helper goes
 * through the same lookup.
 */
#include "engine/core/function_id.h"

#include <array>

#include "engine/core/symbols.h"

namespace vellmark {
namespace {

struct OutputName {
    FunctionId id;
    // A view, not a copy: its characters must outlive the table, as string literals and the
    // constexpr exp array do. Built from a pointer, it ends at the terminating zero, so exp gets
    // two characters.
    std::u16string_view name;
};

// exp prints as the e character raised to its argument.
constexpr char16_t kExpOutputName[] = {sym::e, u'^', u'\0'};

// The builtins that print under a name; every other id prints none.
constexpr OutputName kOutputNameRows[] = {
    {fn::sin, u"sin"},
    {fn::cos, u"cos"},
    {fn::tan, u"tan"},
    {fn::asin, u"asin"},
    {fn::acos, u"acos"},
    {fn::atan, u"atan"},
    {fn::csc, u"csc"},
    {fn::sec, u"sec"},
    {fn::cot, u"cot"},
    {fn::acsc, u"acsc"},
    {fn::asec, u"asec"},
    {fn::acot, u"acot"},
    {fn::cosh, u"cosh"},
    {fn::sinh, u"sinh"},
    {fn::tanh, u"tanh"},
    {fn::asinh, u"asinh"},
    {fn::acosh, u"acosh"},
    {fn::atanh, u"atanh"},
    {fn::csch, u"csch"},
    {fn::sech, u"sech"},
    {fn::coth, u"coth"},
    {fn::asech, u"asech"},
    {fn::acsch, u"acsch"},
    {fn::acoth, u"acoth"},
    {fn::log10, u"log10"},
    {fn::ln, u"ln"},
    {fn::ceiling, u"ceiling"},
    {fn::floor, u"floor"},
    {fn::fPart, u"fPart"},
    {fn::iPart, u"iPart"},
    {fn::abs, u"abs"},
    {fn::NormalPdf, u"NormalPdf"},
    {fn::NormalCdf, u"NormalCdf"},
    {fn::InverseNormal, u"InverseNormal"},
    {fn::StudentTPdf, u"StudentTPdf"},
    {fn::StudentTCdf, u"StudentTCdf"},
    {fn::ChiSquarePdf, u"ChiSquarePdf"},
    {fn::ChiSquareCdf, u"ChiSquareCdf"},
    {fn::FPdf, u"Fpdf"},
    {fn::FCdf, u"Fcdf"},
    {fn::BinomialPdf, u"BinomialPdf"},
    {fn::BinomialCdf, u"BinomialCdf"},
    {fn::PoissonPdf, u"PoissonPdf"},
    {fn::PoissonCdf, u"PoissonCdf"},
    {fn::GeoPdf, u"GeometericPdf"},
    {fn::GeoCdf, u"GeometericCdf"},
    {fn::re, u"re"},
    {fn::im, u"im"},
    {fn::D, u"D"},
    {fn::Integrate, u"Integrate"},
    {fn::exp, kExpOutputName},
};

using NameTable = std::array<std::u16string_view, kFunctionCount>;

constexpr NameTable MakeOutputNames() {
    NameTable names{};
    // Row order is free, but a repeated id would keep its last name. An id outside the array would
    // fail to compile, since this runs in constant evaluation.
    for (const OutputName& row : kOutputNameRows) names[row.id] = row.name;
    return names;
}
constexpr NameTable kOutputNames = MakeOutputNames();

}  // namespace

std::u16string_view BuiltinOutputName(FunctionId id) {
    // The range test must come before the index: kNoFunction (-1) and 121 give an empty view, as
    // does sqrt (32), which is in range but has no row.
    return id >= 0 && id < kFunctionCount ? kOutputNames[id] : std::u16string_view();
}

void AppendBuiltinOutputName(std::u16string& text, FunctionId id) {
    text += BuiltinOutputName(id);
}

}  // namespace vellmark
