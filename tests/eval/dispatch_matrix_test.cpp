// The builtins of matrices and vectors: their counts, argument checks and
// failure reports, and what a matrix-shaped input that is not a matrix gets.
#include <vector>

#include "engine/lang/builtins.h"
#include "tests/eval/dispatch_support.h"

namespace vellmark::dispatch_test {
namespace {

TEST(DispatchMatrix, ArgumentChecks) {
    ExpectTexts({
        {u"Identity(100)", u"Error: Identity(size)"},
        {u"Identity(2.5)", u"Error: Identity(size)"},
        {u"Identity(x)", u"Error: Identity(size)"},
        {u"Identity(3,4)", u"Error: Identity(size)"},
        {u"Dot({1})", u"Error: Dot(list, list) or Dot(matrix, matrix)"},
        {u"Dot({1},{2},{3})", u"Error: Dot(list, list) or Dot(matrix, matrix)"},
        {u"MatrixPower({{1}})", u"Error: MatrixPower(matrix, n)"},
        {u"MatrixPower({{1}},1.5)", u"Error: Parameter 2 is not an integer"},
        {u"MatrixPower(5,x)", u"Error: Parameter 2 is not an integer"},
        // Vector builtins with a count they do not take end with no message.
        {u"Cross({1,2,3})", u"Error: Syntax"},
        {u"Duf(x,{x},{1})", u"Error: Syntax"},
        {u"VectorNorm({3,4},x)", u"Error: Syntax"},
        {u"ScalarTripleProduct({1,0,0},{0,1,0})", u"Error: Syntax"},
    });
    ExpectCodes({
        {u"Det(5)", 4},
        {u"Det({1,2})", 4},
        {u"Transpose(x)", 4},
        {u"RowReduce(5)", 4},
        {u"QR({1,2})", 4},
        {u"Identity(0)", 4},
        {u"Identity(-3)", 4},
        {u"Dot(1,{1})", 4},
        {u"Dot({{1}},5)", 4},
        {u"Eigenvalues({{x}})", 4},
        {u"Eigenvalues({{1}},2)", 4},
        {u"MatrixPower(5,2)", 4},
        {u"Inverse(5)", 4},
        {u"Inverse({{1}},{{2}})", 4},
    });
}

// The failures of the working parts, each with its builtin's report: code 4,
// code 9 (Dot), "General" (the product operator, Inverse, MatrixPower) or no
// message (the vector builtins).
TEST(DispatchMatrix, FailureReports) {
    ExpectTexts({
        {u"{{1,2},{3,4}}*{{1,2,3},{4,5,6},{7,8,9}}", u"Error: General"},
        {u"Inverse({{1,2},{2,4}})", u"Error: General"},
        {u"MatrixPower({{1,2}},2)", u"Error: General"},
        // An exponent below 1 has no repeated product.
        {u"MatrixPower({{1,1},{0,1}},0)", u"Error: General"},
        {u"MatrixPower({{1,1},{0,1}},-2)", u"Error: General"},
        {u"Cross({1,2},{3,4})", u"Error: Syntax"},
        {u"VectorAngle({1,0},{0,0})", u"Error: Syntax"},
        {u"VectorNorm({3,4},0)", u"Error: Syntax"},
        {u"Curl({x,y,z},{x,y})", u"Error: Syntax"},
        {u"Divergence({x,y},{x,y,z})", u"Error: Syntax"},
        {u"Gradient(x,{x,2})", u"Error: Syntax"},
        {u"Jacobian({x*y},{x,y},{1})", u"Error: Syntax"},
        {u"Jacobian({x*y},{x,y},{y,1})", u"Error: Syntax"},
        {u"Hessian({x},{x})", u"Error: Syntax"},
        {u"Duf(x*y,{x,y},{1,2},{0,0})", u"Error: Syntax"},
    });
    ExpectCodes({
        {u"Det({{1,2},{3,4},{5,6}})", 4},
        {u"Eigenvalues(Identity(4))", 4},
        {u"Eigenvalues({{1,x},{0,1}})", 4},
        {u"QR({{1,0},{0,0}})", 4},
        {u"QR({{1,2,3}})", 4},
        {u"Dot({1,2},{1})", 9},
        {u"Dot({{1,2}},{{1,2}})", 9},
        // More arguments than a vector builtin takes, where the count is not
        // settled otherwise.
        {u"Gradient(x,{x},{1})", 4},
        {u"Cross({1,0,0},{0,1,0},{0,0,1})", 4},
        {u"Duf(x,{x},{1},{1},{1})", 4},
    });
}

// Ragged, empty and nested lists get the report of a value that is not a
// matrix or not a vector.
TEST(DispatchMatrix, ListsThatAreNotMatrices) {
    ExpectCodes({
        {u"Det({{1,2},{3}})", 4},
        {u"Det({{{1}}})", 4},
        {u"Transpose({1,{2}})", 4},
        {u"Inverse({{1},{2,3}})", 4},
        {u"QR({{1,2},{3}})", 4},
        {u"MatrixPower({{1},{2,3}},2)", 4},
        {u"Dot({{1,2},{3}},{{1},{2}})", 9},
    });
    ExpectTexts({
        {u"Cross({{1,2,3}},{1,2,3})", u"Error: Syntax"},
        {u"VectorNorm({{3,4}})", u"Error: Syntax"},
        {u"Gradient({{x}})", u"Error: Syntax"},
    });
    // Empty lists cannot be typed; a program can hold them.
    const Token empty = OperatorToken('$', 0);
    const Token listOfEmpty = OperatorToken('$', 1);
    struct ProgramCase {
        std::vector<Token> program;
        int code;
    };
    const ProgramCase programs[] = {
        {{empty, CallToken(fn::Det, 1)}, 4},
        {{empty, listOfEmpty, CallToken(fn::Det, 1)}, 4},
        {{empty, CallToken(fn::RowReduce, 1)}, 4},
        {{empty, CallToken(fn::Eigenvalues, 1)}, 4},
        {{empty, listOfEmpty, CallToken(fn::Inverse, 1)}, 4},
        {{empty, NumberToken(1), OperatorToken('$', 1), OperatorToken('$', 1),
          CallToken(fn::Dot, 2)},
         9},
    };
    for (const ProgramCase& c : programs) {
        CalcContext context;
        context.program = c.program;
        std::u16string message;
        EXPECT_FALSE(Evaluate(context, nullptr, message));
        EXPECT_EQ(context.errorCode, c.code);
    }
    // Lists that are no matrices multiply element by element, as any lists.
    const Outcome ragged = Calc(u"{{1,2},{3}}*{{1},{2}}");
    EXPECT_TRUE(ragged.ok) << Narrow(ragged.text);
}

}  // namespace
}  // namespace vellmark::dispatch_test
