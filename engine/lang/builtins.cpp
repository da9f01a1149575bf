/*
 * Translates between the names typed in the input language and function ids through one constant
 * table in which an entry's position is its id. Lookup by name scans the table, and lookup by id
 * indexes it after a range check. Inserting, removing or moving an entry therefore changes the
 * function behind every later name, so the order has to stay in step with the ids. The parser
 * relies on the name lookup to tell a call from a variable.
 */
#include "engine/lang/builtins.h"

#include <array>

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

// Has to be asked before the table is indexed, since operator[] of std::array checks no bounds.
bool InRange(FunctionId id) {
    return id >= 0 && id < kFunctionCount;
}

}  // namespace

FunctionId LookupBuiltin(std::u16string_view name) {
    // Ids without a name hold empty strings, so an empty name would otherwise match the first of
    // them, id 35.
    if (name.empty()) return kNoFunction;
    for (FunctionId id = 0; id < kFunctionCount; ++id) {
        // Whole strings are compared, so sinh does not stop at sin.
        if (kInputNames[id] == name) return id;
    }
    return kNoFunction;
}

std::u16string_view BuiltinInputName(FunctionId id) {
    // The view refers to a string literal, so it stays valid for the whole run of the program.
    return InRange(id) ? kInputNames[id] : std::u16string_view();
}

}  // namespace vellmark
