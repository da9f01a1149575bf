// Builtin rows of polynomial algebra, factoring, solving and partial
// fractions.
#include <utility>
#include <vector>

#include "engine/algebra/factor.h"
#include "engine/algebra/factor_square_free.h"
#include "engine/algebra/polynomial.h"
#include "engine/algebra/solve.h"
#include "engine/eval/dispatch_call.h"
#include "engine/eval/dispatch_parts.h"
#include "engine/eval/evaluator.h"

namespace vellmark {
namespace {

constexpr std::u16string_view kNotAPolynomial = u"Parameter 1 is not a polynomial";

const std::u16string& VariableName(const ExprNode& variable) {
    return variable.monomials.front().name;
}

ExprNode ListOf(std::vector<ExprNode> elements) {
    ExprNode list(kNodeList, Number(0.0));
    list.children = std::move(elements);
    return list;
}

}  // namespace

bool ExpandRow(BuiltinCall& call) {
    if (!call.Holds(1)) return call.Fail(kSyntaxErrorCode);
    ExpandInPlace(call.Top());
    return true;
}

// Factor in the one variable of the argument; with several variables only the
// content is split off.
bool FactorRow(BuiltinCall& call) {
    if (call.count != 1 || !call.Holds(1)) return call.Fail(kSyntaxErrorCode);
    ExprNode& f = call.Top();
    std::u16string x;
    if (SingleVariable(f, x)) {
        f = Factor(f, x);
        return true;
    }
    ContentParts parts = ContentSplit(f);
    if (parts.found) f = parts.primitive * parts.content;
    return true;
}

// Quotient, Remainder and PolyDivide of (p1, p2) or (p1, p2, x).
bool DivisionRow(BuiltinCall& call) {
    if (call.count > 3) return call.Fail(kTooManyParametersCode);
    if (call.count < 2 || !call.Holds(call.count)) return call.Fail(kSyntaxErrorCode);
    std::u16string x;
    if (call.count == 3) {
        const ExprNode variable = call.Pop();
        if (!variable.isVariable()) return call.Report(u"Parameter 3 is not a variable");
        x = VariableName(variable);
    }
    ExprNode p2 = call.Pop();
    ExprNode p1 = call.Pop();
    if (call.count == 2) {
        std::u16string x2;
        if (!SingleVariable(p1, x) || !SingleVariable(p2, x2) || x != x2) {
            return call.Fail(kTooManyVariablesCode);
        }
    }
    ExpandInPlace(p1);
    ExpandInPlace(p2);
    if (!IsPolynomialWithProductTerms(p1)) return call.Report(kNotAPolynomial);
    if (!IsPolynomialWithProductTerms(p2)) return call.Report(u"Parameter 2 is not a polynomial");
    // Nothing divides by the zero polynomial.
    if (p2.isPlainNumber() && p2.value.isZero()) return call.Report(u"Parameter 2 is zero");
    // A division that cannot form its arrays leaves 0 and 0, which are pushed.
    DivisionResult result;
    PolynomialDivide(p1, p2, x, result);
    if (call.id == fn::Quotient) {
        call.Push(std::move(result.quotient));
    } else if (call.id == fn::Remainder) {
        call.Push(std::move(result.remainder));
    } else {
        std::vector<ExprNode> parts;
        parts.push_back(std::move(result.quotient));
        parts.push_back(std::move(result.remainder));
        call.Push(ListOf(std::move(parts)));
    }
    return true;
}

bool CoefficientRow(BuiltinCall& call) {
    if (call.count != 3 || !call.Holds(3)) return call.Fail(kSyntaxErrorCode);
    const ExprNode power = call.Pop();
    const ExprNode variable = call.Pop();
    if (!variable.isVariable() || !power.isPlainNumber()) return call.Fail(kSyntaxErrorCode);
    std::optional<ExprNode> coefficient =
        PolynomialCoefficient(call.Top(), VariableName(variable), power.value);
    if (!coefficient) return call.Report(kNotAPolynomial);
    call.Top() = std::move(*coefficient);
    return true;
}

bool DegreeRow(BuiltinCall& call) {
    if (call.count != 2 || !call.Holds(2)) return call.Fail(kSyntaxErrorCode);
    const ExprNode variable = call.Pop();
    if (!variable.isVariable()) return call.Fail(kSyntaxErrorCode);
    call.Top() = ExprNode(PolynomialDegree(call.Top(), VariableName(variable)));
    return true;
}

// Lagrange({y0, y1, ...}, x): the polynomial through (0, y0), (1, y1), ...
bool LagrangeRow(BuiltinCall& call) {
    if (call.count != 2 || !call.Holds(2)) return call.Fail(kSyntaxErrorCode);
    const ExprNode variable = call.Pop();
    ExprNode& list = call.Top();
    std::vector<Number> values;
    if (!list.isList() || !list.collectNumbers(values) || !variable.isVariable()) {
        return call.Fail(kSyntaxErrorCode);
    }
    std::optional<ExprNode> polynomial = Lagrange(values, VariableName(variable));
    if (!polynomial) return call.Fail(kOverflowCode);
    list = std::move(*polynomial);
    return true;
}

bool FractionPartRow(BuiltinCall& call) {
    if (!call.Holds(1)) return call.Fail(kSyntaxErrorCode);
    ExprNode& f = call.Top();
    f = call.id == fn::Numerator ? Numerator(f) : Denominator(f);
    return true;
}

bool TogetherRow(BuiltinCall& call) {
    if (!call.Holds(1)) return call.Fail(kSyntaxErrorCode);
    Together(call.Top(), true);
    return true;
}

// Solve(equation), Solve(equation, x), and the polynomial roots Solve(a, b, c)
// and Solve(a, b, c, d). With five or more arguments nothing happens.
bool SolveRow(BuiltinCall& call) {
    if (call.count >= 5) return true;
    if (call.count < 1 || !call.Holds(call.count)) return call.Fail(kSyntaxErrorCode);
    const PartEntries& parts = kPartEntries;
    if (call.count == 3) {
        const ExprNode c = call.Pop();
        const ExprNode b = call.Pop();
        const ExprNode a = call.Pop();
        if (!parts.solveQuadratic) return call.FailSilently();
        ExprNode roots = parts.solveQuadratic(a, b, c);
        // 0·x^2 + 0·x + c = 0 has no root, or every x.
        if (!AllFinite(roots)) return call.Report(kUnableToSolve);
        call.Push(std::move(roots));
        return true;
    }
    if (call.count == 4) {
        const ExprNode d = call.Pop();
        const ExprNode c = call.Pop();
        const ExprNode b = call.Pop();
        const ExprNode a = call.Pop();
        if (!parts.solveCubic) return call.FailSilently();
        std::optional<ExprNode> roots = parts.solveCubic(a, b, c, d);
        if (!roots || !AllFinite(*roots)) return call.Report(kUnableToSolve);
        call.Push(std::move(*roots));
        return true;
    }
    std::u16string x;
    if (call.count == 2) {
        const ExprNode variable = call.Pop();
        if (!variable.isVariable()) return call.Fail(kSyntaxErrorCode);
        x = VariableName(variable);
    }
    const ExprNode equation = call.Pop();
    if (call.count == 1 && !SingleVariable(equation, x)) return call.Fail(kTooManyVariablesCode);
    // An equation arrives as the list {left, right}; a lone e means e = 0.
    ExprNode left = equation;
    ExprNode right;
    if (equation.isList()) {
        if (equation.childCount() != 2) return call.Fail(kSyntaxErrorCode);
        left = equation[0];
        right = equation[1];
    }
    if (!parts.solveEquation) return call.FailSilently();
    std::optional<ExprNode> solution = parts.solveEquation(left, right, x);
    if (!solution) return call.Report(kUnableToSolve);
    call.Push(std::move(*solution));
    return true;
}

// Apart(f) in the one variable of f, Apart(f, x) in x. A decomposition that
// does not apply leaves f as it is.
bool ApartRow(BuiltinCall& call) {
    if (call.count != 1 && call.count != 2) return call.Fail(kTooManyParametersCode);
    if (!call.Holds(call.count)) return call.Fail(kSyntaxErrorCode);
    std::u16string x;
    if (call.count == 2) {
        // Only a variable names the variable of the decomposition.
        const ExprNode variable = call.Pop();
        if (!variable.isVariable()) return call.Fail(kSyntaxErrorCode);
        x = VariableName(variable);
    } else if (!SingleVariable(call.Top(), x)) {
        return call.Fail(kTooManyVariablesCode);
    }
    if (!kPartEntries.apart) return call.FailSilently();
    kPartEntries.apart(call.Top(), x);
    return true;
}

// A polynomial in one variable is factored into square-free factors; anything
// else is left as it is.
bool FactorSquareFreeRow(BuiltinCall& call) {
    if (call.count != 1 || !call.Holds(1)) return call.Fail(kSyntaxErrorCode);
    std::u16string x;
    if (!SingleVariable(call.Top(), x)) return call.Fail(kTooManyVariablesCode);
    if (std::optional<ExprNode> factored = FactorSquareFree(call.Top(), x)) {
        call.Top() = std::move(*factored);
    }
    return true;
}

}  // namespace vellmark
