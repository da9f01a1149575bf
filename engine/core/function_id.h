#pragma once
// The numbers of the builtin functions, shared by every layer of the engine:
// a function node's kind is built from them, and the canonical order and the
// printed results name them by their output names. The names the input
// language accepts live with the scanner (engine/lang/builtins.h).
#include <string>
#include <string_view>

namespace vellmark {

// The number of a builtin, 0 (`sin`) to 120 (`Together`). A function node's
// NodeKind is 256 + its FunctionId.
using FunctionId = int;

inline constexpr FunctionId kNoFunction = -1;
inline constexpr int kFunctionCount = 121;
// Offset of builtin codes on the parser's operator stack and of function node kinds.
inline constexpr int kFunctionCodeBase = 256;

// Named builtin numbers. Ids 35-38, 45 and 104 are unused; 82-84 are the angle
// marks, which have no input name.
namespace fn {
inline constexpr FunctionId sin = 0;
inline constexpr FunctionId cos = 1;
inline constexpr FunctionId tan = 2;
inline constexpr FunctionId asin = 3;
inline constexpr FunctionId acos = 4;
inline constexpr FunctionId atan = 5;
inline constexpr FunctionId csc = 6;
inline constexpr FunctionId sec = 7;
inline constexpr FunctionId cot = 8;
inline constexpr FunctionId acsc = 9;
inline constexpr FunctionId asec = 10;
inline constexpr FunctionId acot = 11;
inline constexpr FunctionId cosh = 12;
inline constexpr FunctionId sinh = 13;
inline constexpr FunctionId tanh = 14;
inline constexpr FunctionId asinh = 15;
inline constexpr FunctionId acosh = 16;
inline constexpr FunctionId atanh = 17;
inline constexpr FunctionId csch = 18;
inline constexpr FunctionId sech = 19;
inline constexpr FunctionId coth = 20;
inline constexpr FunctionId asech = 21;
inline constexpr FunctionId acsch = 22;
inline constexpr FunctionId acoth = 23;
inline constexpr FunctionId log10 = 24;
inline constexpr FunctionId ln = 25;
inline constexpr FunctionId ceiling = 26;
inline constexpr FunctionId floor = 27;
inline constexpr FunctionId sign = 28;
inline constexpr FunctionId fPart = 29;
inline constexpr FunctionId iPart = 30;
inline constexpr FunctionId abs = 31;
inline constexpr FunctionId sqrt = 32;
inline constexpr FunctionId nPr = 33;
inline constexpr FunctionId nCr = 34;
inline constexpr FunctionId Sum = 39;
inline constexpr FunctionId Product = 40;
inline constexpr FunctionId Det = 41;
inline constexpr FunctionId Transpose = 42;
inline constexpr FunctionId Identity = 43;
inline constexpr FunctionId RowReduce = 44;
inline constexpr FunctionId atan2 = 46;
inline constexpr FunctionId NormalPdf = 47;
inline constexpr FunctionId NormalCdf = 48;
inline constexpr FunctionId InverseNormal = 49;
inline constexpr FunctionId StudentTPdf = 50;
inline constexpr FunctionId StudentTCdf = 51;
inline constexpr FunctionId ChiSquarePdf = 52;
inline constexpr FunctionId ChiSquareCdf = 53;
inline constexpr FunctionId FPdf = 54;
inline constexpr FunctionId FCdf = 55;
inline constexpr FunctionId BinomialPdf = 56;
inline constexpr FunctionId BinomialCdf = 57;
inline constexpr FunctionId PoissonPdf = 58;
inline constexpr FunctionId PoissonCdf = 59;
inline constexpr FunctionId GeoPdf = 60;
inline constexpr FunctionId GeoCdf = 61;
inline constexpr FunctionId wave = 62;
inline constexpr FunctionId wavelet = 63;
inline constexpr FunctionId unitStep = 64;
inline constexpr FunctionId re = 65;
inline constexpr FunctionId im = 66;
inline constexpr FunctionId D = 67;
inline constexpr FunctionId Integrate = 68;
inline constexpr FunctionId Expand = 69;
inline constexpr FunctionId exp = 70;
inline constexpr FunctionId Limit = 71;
inline constexpr FunctionId Factor = 72;
inline constexpr FunctionId GCD = 73;
inline constexpr FunctionId Quotient = 74;
inline constexpr FunctionId Remainder = 75;
inline constexpr FunctionId Operand = 76;
inline constexpr FunctionId Coefficient = 77;
inline constexpr FunctionId Degree = 78;
inline constexpr FunctionId Series = 79;
inline constexpr FunctionId Solve = 80;
inline constexpr FunctionId FSeries = 81;
inline constexpr FunctionId degreeMark = 82;
inline constexpr FunctionId minuteMark = 83;
inline constexpr FunctionId secondMark = 84;
inline constexpr FunctionId angle = 85;
inline constexpr FunctionId rad = 86;
inline constexpr FunctionId Content = 87;
inline constexpr FunctionId Apart = 88;
inline constexpr FunctionId LCM = 89;
inline constexpr FunctionId Lagrange = 90;
inline constexpr FunctionId Eval = 91;
inline constexpr FunctionId FactorSquareFree = 92;
inline constexpr FunctionId DSolve = 93;
inline constexpr FunctionId QR = 94;
inline constexpr FunctionId Dot = 95;
inline constexpr FunctionId Eigenvalues = 96;
inline constexpr FunctionId Jacobian = 97;
inline constexpr FunctionId Hessian = 98;
inline constexpr FunctionId Gradient = 99;
inline constexpr FunctionId Curl = 100;
inline constexpr FunctionId Divergence = 101;
inline constexpr FunctionId Laplacian = 102;
inline constexpr FunctionId Cross = 103;
inline constexpr FunctionId VectorNorm = 105;
inline constexpr FunctionId ScalarTripleProduct = 106;
inline constexpr FunctionId VectorAngle = 107;
inline constexpr FunctionId Duf = 108;
inline constexpr FunctionId NIntegrate = 109;
inline constexpr FunctionId PolyDivide = 110;
inline constexpr FunctionId MatrixPower = 111;
inline constexpr FunctionId Inverse = 112;
inline constexpr FunctionId Eigenvectors = 113;
inline constexpr FunctionId Eigensystem = 114;
inline constexpr FunctionId Clear = 115;
inline constexpr FunctionId VarStats = 116;
inline constexpr FunctionId TrigReduce = 117;
inline constexpr FunctionId Numerator = 118;
inline constexpr FunctionId Denominator = 119;
inline constexpr FunctionId Together = 120;
}  // namespace fn

// True for the three postfix angle marks (degree, minute, second).
constexpr bool IsAngleMark(FunctionId id) {
    return id == fn::degreeMark || id == fn::minuteMark || id == fn::secondMark;
}

// The name under which a builtin is printed; empty for ids without one (and
// out of range). `exp` prints as the e character followed by '^'.
std::u16string_view BuiltinOutputName(FunctionId id);

// Appends BuiltinOutputName(id) to `text`.
void AppendBuiltinOutputName(std::u16string& text, FunctionId id);

}  // namespace vellmark
