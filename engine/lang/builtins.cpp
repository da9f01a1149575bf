#include "engine/lang/builtins.h"

#include <array>

#include "engine/core/symbols.h"

namespace vellmark {
namespace {

using NameTable = std::array<std::u16string_view, kFunctionCount>;

// Input names, indexed by FunctionId; empty where the id has no name.
constexpr NameTable kInputNames = {
    u"sin",
    u"cos",
    u"tan",
    u"asin",
    u"acos",
    u"atan",
    u"csc",
    u"sec",
    u"cot",
    u"acsc",
    u"asec",
    u"acot",
    u"cosh",
    u"sinh",
    u"tanh",
    u"asinh",
    u"acosh",
    u"atanh",
    u"csch",
    u"sech",
    u"coth",
    u"asech",
    u"acsch",
    u"acoth",
    u"log10",
    u"ln",
    u"ceiling",
    u"floor",
    u"sign",
    u"fPart",
    u"iPart",
    u"abs",
    u"sqrt",
    u"nPr",
    u"nCr",
    u"",  // 35
    u"",
    u"",
    u"",
    u"Sum",
    u"Product",
    u"Det",
    u"Transpose",
    u"Identity",
    u"RowReduce",
    u"",
    u"atan2",
    u"NormalPdf",
    u"NormalCdf",
    u"InverseNormal",
    u"StudentTPdf",
    u"StudentTCdf",
    u"ChiSquarePdf",
    u"ChiSquareCdf",
    u"FPdf",
    u"FCdf",
    u"BinomialPdf",
    u"BinomialCdf",
    u"PoissonPdf",
    u"PoissonCdf",
    u"GeoPdf",
    u"GeoCdf",
    u"wave",
    u"wavelet",
    u"unitStep",
    u"re",
    u"im",
    u"D",
    u"Integrate",
    u"Expand",
    u"exp",
    u"Limit",
    u"Factor",
    u"GCD",
    u"Quotient",
    u"Remainder",
    u"Operand",
    u"Coefficient",
    u"Degree",
    u"Series",
    u"Solve",
    u"FSeries",
    u"",
    u"",  // 82, 83: angle marks
    u"",
    u"angle",
    u"rad",
    u"Content",
    u"Apart",
    u"LCM",
    u"Lagrange",
    u"Eval",
    u"FactorSquareFree",
    u"DSolve",
    u"QR",
    u"Dot",
    u"Eigenvalues",
    u"Jacobian",
    u"Hessian",
    u"Gradient",
    u"Curl",
    u"Divergence",
    u"Laplacian",
    u"Cross",
    u"",
    u"VectorNorm",
    u"ScalarTripleProduct",
    u"VectorAngle",
    u"Duf",
    u"NIntegrate",
    u"PolyDivide",
    u"MatrixPower",
    u"Inverse",
    u"Eigenvectors",
    u"Eigensystem",
    u"Clear",
    u"VarStats",
    u"TrigReduce",
    u"Numerator",
    u"Denominator",
    u"Together",
};

// exp prints as the e character raised to its argument.
constexpr char16_t kExpOutputName[] = {sym::e, u'^', u'\0'};

// Output names, indexed by FunctionId; empty where the id prints no name.
constexpr NameTable MakeOutputNames() {
    NameTable names{};
    for (FunctionId id = fn::sin; id <= fn::log10; ++id) names[id] = kInputNames[id];
    names[fn::ln] = u"ln";
    names[fn::ceiling] = u"ceiling";
    names[fn::floor] = u"floor";
    names[fn::fPart] = u"fPart";
    names[fn::iPart] = u"iPart";
    names[fn::abs] = u"abs";
    names[fn::NormalPdf] = u"NormalPdf";
    names[fn::NormalCdf] = u"NormalCdf";
    names[fn::InverseNormal] = u"InverseNormal";
    names[fn::StudentTPdf] = u"StudentTPdf";
    names[fn::StudentTCdf] = u"StudentTCdf";
    names[fn::ChiSquarePdf] = u"ChiSquarePdf";
    names[fn::ChiSquareCdf] = u"ChiSquareCdf";
    names[fn::FPdf] = u"Fpdf";
    names[fn::FCdf] = u"Fcdf";
    names[fn::BinomialPdf] = u"BinomialPdf";
    names[fn::BinomialCdf] = u"BinomialCdf";
    names[fn::PoissonPdf] = u"PoissonPdf";
    names[fn::PoissonCdf] = u"PoissonCdf";
    names[fn::GeoPdf] = u"GeometericPdf";
    names[fn::GeoCdf] = u"GeometericCdf";
    names[fn::re] = u"re";
    names[fn::im] = u"im";
    names[fn::D] = u"D";
    names[fn::Integrate] = u"Integrate";
    names[fn::exp] = kExpOutputName;
    return names;
}
constexpr NameTable kOutputNames = MakeOutputNames();

bool InRange(FunctionId id) {
    return id >= 0 && id < kFunctionCount;
}

}  // namespace

FunctionId LookupBuiltin(std::u16string_view name) {
    if (name.empty()) return kNoFunction;
    for (FunctionId id = 0; id < kFunctionCount; ++id) {
        if (kInputNames[id] == name) return id;
    }
    return kNoFunction;
}

std::u16string_view BuiltinInputName(FunctionId id) {
    return InRange(id) ? kInputNames[id] : std::u16string_view();
}

std::u16string_view BuiltinOutputName(FunctionId id) {
    return InRange(id) ? kOutputNames[id] : std::u16string_view();
}

void AppendBuiltinOutputName(std::u16string& text, FunctionId id) {
    text += BuiltinOutputName(id);
}

}  // namespace vellmark
