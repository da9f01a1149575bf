#pragma once
// Where the builtins reach the parts of the engine that do their work:
// integrals, series, numeric integration, equation solving, partial
// fractions, matrices and vectors. Their builtins check their counts and
// arguments in the dispatch and then call the entry here. An entry that is
// still null (a part not built yet) makes the call fail with no message
// (shown as "Syntax"); wiring a part in is filling in its entry in
// dispatch_parts.cpp.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/expr_node.h"
#include "engine/core/number.h"

namespace vellmark {

// A vector or vector-calculus builtin on its arguments in call order.
using VectorOperation = bool (*)(const std::vector<ExprNode>& arguments, ExprNode& out);

struct PartEntries {
    // ---- Calculus ----
    // An antiderivative of f in x; never fails.
    ExprNode (*antiderivative)(const ExprNode& f, const std::u16string& x);
    // The integral of f in x from a to b; never fails.
    ExprNode (*definiteIntegral)(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                                 const ExprNode& b);
    // The Taylor polynomial of f in x about x0 to order n; 0 on success.
    int (*taylorSeries)(const ExprNode& f, const std::u16string& x, const ExprNode& x0, int n,
                        ExprNode& out);
    // The Fourier series of f in x on [-pi, pi] to order n.
    bool (*fourierSeries)(const ExprNode& f, const std::u16string& x, int n, ExprNode& out);
    // The numeric integral of f in x from a to b; 0 on success.
    int (*numericIntegral)(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                           const ExprNode& b, Number& out);

    // ---- Algebra ----
    // The solutions of left = right for x; none when it cannot be solved.
    std::optional<ExprNode> (*solveEquation)(const ExprNode& left, const ExprNode& right,
                                             const std::u16string& x);
    // The roots of a·x^2 + b·x + c; never fails.
    ExprNode (*solveQuadratic)(const ExprNode& a, const ExprNode& b, const ExprNode& c);
    // The roots of a·x^3 + b·x^2 + c·x + d; none when they cannot be found.
    std::optional<ExprNode> (*solveCubic)(const ExprNode& a, const ExprNode& b, const ExprNode& c,
                                          const ExprNode& d);
    // Partial fractions of f in x, in place; false (f unchanged) when the
    // decomposition does not apply.
    bool (*apart)(ExprNode& f, const std::u16string& x);

    // ---- Matrices (each false on failure) ----
    bool (*determinant)(const ExprNode& matrix, ExprNode& out);
    bool (*transpose)(const ExprNode& matrix, ExprNode& out);
    bool (*identity)(int size, ExprNode& out);
    bool (*rowReduce)(ExprNode& matrix);
    bool (*qr)(const ExprNode& matrix, ExprNode& out);
    bool (*matrixProduct)(const ExprNode& a, const ExprNode& b, ExprNode& out);
    bool (*dotProduct)(const ExprNode& a, const ExprNode& b, ExprNode& out);
    bool (*eigenvalues)(const ExprNode& matrix, ExprNode& out);
    bool (*matrixPower)(const ExprNode& matrix, int n, ExprNode& out);
    bool (*inverse)(ExprNode& matrix);

    // ---- Vectors and vector calculus ----
    VectorOperation jacobian;
    VectorOperation hessian;
    VectorOperation gradient;
    VectorOperation curl;
    VectorOperation divergence;
    VectorOperation laplacian;
    VectorOperation cross;
    VectorOperation vectorNorm;
    VectorOperation scalarTripleProduct;
    VectorOperation vectorAngle;
    VectorOperation duf;
};

// The entries of the parts built so far.
extern const PartEntries kPartEntries;

}  // namespace vellmark
