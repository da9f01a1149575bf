#pragma once
// Algebra's one link to the calculus above it.
//
// Square-free factoring divides a polynomial by gcd(f, f′), so it needs the
// derivative, and differentiation lives in the calculus layer, which itself
// builds on the polynomial algebra (defined in engine/calculus/differentiate.cpp;
// its interface is engine/calculus/differentiate.h). Algebra reaches it
// through this declaration alone, and the build links the calculus library
// with the algebra library for this one function.
#include <string>

namespace vellmark {

class ExprNode;

// The derivative of a copy of `node` with respect to `x`; the unevaluated
// D(node, x) when differentiation fails.
ExprNode Derivative(const ExprNode& node, const std::u16string& x);

}  // namespace vellmark
