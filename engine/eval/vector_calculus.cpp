// Vector calculus: gradients, Jacobians, Hessians, curl, divergence,
// Laplacians and directional derivatives, from partial derivatives.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/algebra/polynomial.h"
#include "engine/algebra/substitute.h"
#include "engine/calculus/differentiate.h"
#include "engine/core/expr_queries.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"
#include "engine/eval/vector.h"

namespace vellmark {
namespace {

using Names = std::vector<std::u16string>;

const Names kDefaultVariables = {u"x", u"y", u"z"};

// The names of the variable list at `index`, or x, y, z when the call has no
// argument there; false when the argument is not a list of variables.
bool ReadVariables(const std::vector<ExprNode>& arguments, std::size_t index, Names& names) {
    // The variable list is optional only by position: a call that gives a later argument, such as
    // a point, has to give the list as well.
    if (arguments.size() <= index) {
        names = kDefaultVariables;
        return true;
    }
    const ExprNode& list = arguments[index];
    if (!list.isList()) return false;
    // Only this path clears names; a false return further down can leave names half filled, so
    // callers drop them on failure.
    names.clear();
    for (const ExprNode& element : list.children) {
        if (!element.isVariable()) return false;
        // The name is taken from the first monomial, which is sound only because isVariable() has
        // just accepted the element.
        names.push_back(element.monomials.front().name);
    }
    return true;
}

// Charges the work budget before each derivative, so the cost of a long variable list or a large
// matrix is counted however simple f is. Finish looks at the same budget at the end.
ExprNode Partial(const ExprNode& f, const std::u16string& x) {
    spendWork();
    return Derivative(f, x);
}

// (∂f/∂v_0, ..., ∂f/∂v_(n-1)).
ExprNode GradientList(const ExprNode& f, const Names& variables) {
    // The order of the entries follows the variable list, and an empty variable list gives an
    // empty list.
    ExprNode gradient = ExprNode::emptyList();
    for (const std::u16string& v : variables) gradient.children.push_back(Partial(f, v));
    return gradient;
}

// Puts point_i in for variable i in every entry. A coordinate that holds one
// of the variables would be changed by the later substitutions: refused.
bool AtPoint(ExprNode& node, const Names& variables, const ExprNode& point) {
    // The size test makes point[i] valid in the loop below. All refusals come before the first
    // substitution, so node is unchanged when this returns false.
    if (!IsVector(point) || point.childCount() != variables.size()) return false;
    for (const ExprNode& coordinate : point.children) {
        for (const std::u16string& v : variables) {
            // With variables (x, y) and the point (y, 2), x + y would first become y + y and then
            // 4, where y + 2 is meant.
            if (ContainsName(coordinate, v)) return false;
        }
    }
    // The coordinates hold none of the variables, so substituting one variable at a time gives the
    // same as replacing them all at once.
    for (std::size_t i = 0; i < variables.size(); ++i) {
        node = Substitute(node, variables[i], point[i]);
    }
    Normalize(node);
    return true;
}

// The matrix of ∂f_i/∂v_j for a list f, the gradient list for an expression.
bool GradientOf(const ExprNode& f, const Names& variables, ExprNode& out) {
    // For variables (x, y), the expression x²y gives (2xy, x²), while the list (x², xy) gives the
    // rows (2x, 0) and (y, x).
    if (!f.isList()) {
        out = GradientList(f, variables);
        return true;
    }
    if (!IsVector(f)) return false;
    out = ExprNode::emptyList();
    for (const ExprNode& component : f.children) {
        out.children.push_back(GradientList(component, variables));
    }
    return true;
}

// Σ_i ∂²f/∂v_i².
ExprNode LaplacianOf(const ExprNode& f, const Names& variables) {
    // The default-constructed node is the zero the sum starts from, and it is what an empty
    // variable list returns.
    ExprNode sum;
    for (const std::u16string& v : variables) sum += Partial(Partial(f, v), v);
    return sum;
}

// The last step of the builtins here. A result built while the budget ran out may be incomplete,
// so it is dropped and out keeps its old value; out is written nowhere else in them.
bool Finish(ExprNode result, ExprNode& out) {
    if (workExhausted()) return false;
    out = std::move(result);
    return true;
}

}  // namespace

// The order of the tests matters: arguments[0] is read only once the list is known not to be
// empty, and ReadVariables fills the names before GradientOf uses them.
bool Gradient(const std::vector<ExprNode>& arguments, ExprNode& out) {
    Names variables;
    ExprNode result;
    if (arguments.empty() || arguments.size() > 2 || !ReadVariables(arguments, 1, variables) ||
        !GradientOf(arguments[0], variables, result)) {
        return false;
    }
    return Finish(std::move(result), out);
}

bool Jacobian(const std::vector<ExprNode>& arguments, ExprNode& out) {
    Names variables;
    ExprNode result;
    if (arguments.empty() || arguments.size() > 3 || !ReadVariables(arguments, 1, variables) ||
        !GradientOf(arguments[0], variables, result)) {
        return false;
    }
    // The point goes in after differentiating. Put in first, it would turn f into a constant with
    // derivative 0: x² at 3 has to go through 2x to reach 6.
    if (arguments.size() == 3 && !AtPoint(result, variables, arguments[2])) return false;
    return Finish(std::move(result), out);
}

bool Hessian(const std::vector<ExprNode>& arguments, ExprNode& out) {
    Names variables;
    if (arguments.empty() || arguments.size() > 3 || arguments[0].isList() ||
        !ReadVariables(arguments, 1, variables)) {
        return false;
    }
    // H(i, j) = ∂/∂v_j (∂f/∂v_i).
    ExprNode result = ExprNode::emptyList();
    // Each row differentiates f once and then takes the gradient of that, so n variables cost n +
    // n² derivatives, 12 for three. For x²y in (x, y) the rows are (2y, 2x) and (2x, 0).
    for (const std::u16string& vi : variables) {
        result.children.push_back(GradientList(Partial(arguments[0], vi), variables));
    }
    if (arguments.size() == 3 && !AtPoint(result, variables, arguments[2])) return false;
    return Finish(std::move(result), out);
}

bool Curl(const std::vector<ExprNode>& arguments, ExprNode& out) {
    Names v;
    if (arguments.empty() || arguments.size() > 2 || !ReadVariables(arguments, 1, v) ||
        v.size() != 3) {
        return false;
    }
    const ExprNode& F = arguments[0];
    if (!IsVector(F) || F.childCount() != 3) return false;
    // (∂F2/∂q - ∂F1/∂r, ∂F0/∂r - ∂F2/∂p, ∂F1/∂p - ∂F0/∂q) for (p, q, r).
    ExprNode result = ExprNode::zeroList(3);
    for (std::size_t k = 0; k < 3; ++k) {
        // The indices run cyclically: k = 1 gives i = 2 and j = 0, hence ∂F0/∂r - ∂F2/∂p. Swapping
        // i and j would flip the sign of the whole curl.
        const std::size_t i = (k + 1) % 3;
        const std::size_t j = (k + 2) % 3;
        result[k] = Expand(Partial(F[j], v[i]) - Partial(F[i], v[j]));
    }
    return Finish(std::move(result), out);
}

bool Divergence(const std::vector<ExprNode>& arguments, ExprNode& out) {
    Names variables;
    if (arguments.empty() || arguments.size() > 2 || !ReadVariables(arguments, 1, variables)) {
        return false;
    }
    const ExprNode& F = arguments[0];
    // Components and variables are paired by position, so the counts must agree before F[i] is
    // read.
    if (!IsVector(F) || F.childCount() != variables.size()) return false;
    ExprNode sum;
    for (std::size_t i = 0; i < variables.size(); ++i) sum += Partial(F[i], variables[i]);
    return Finish(std::move(sum), out);
}

bool Laplacian(const std::vector<ExprNode>& arguments, ExprNode& out) {
    Names variables;
    if (arguments.empty() || arguments.size() > 2 || !ReadVariables(arguments, 1, variables)) {
        return false;
    }
    const ExprNode& f = arguments[0];
    // An expression gives a single sum, while a list is handled element by element below and keeps
    // its length.
    if (!f.isList()) return Finish(LaplacianOf(f, variables), out);
    if (!IsVector(f)) return false;
    ExprNode result = ExprNode::emptyList();
    for (const ExprNode& element : f.children) {
        result.children.push_back(LaplacianOf(element, variables));
    }
    return Finish(std::move(result), out);
}

// All four arguments are required, so the default variables never apply here. For x²y in (x, y) at
// (1, 2) along (3, 4), the length is 5, the unit vector (3/5, 4/5) and the gradient there (4, 1),
// which gives 12/5 + 4/5 = 16/5.
bool DirectionalDerivative(const std::vector<ExprNode>& arguments, ExprNode& out) {
    Names variables;
    if (arguments.size() != 4 || arguments[0].isList() || !ReadVariables(arguments, 1, variables)) {
        return false;
    }
    const ExprNode& point = arguments[2];
    const ExprNode& direction = arguments[3];
    if (!IsVector(direction) || direction.childCount() != variables.size()) return false;
    // unit(d) = d / |d|; a zero direction has none.
    ExprNode length;
    // The zero test has to come before the division by length in the next step.
    if (!VectorNorm({direction}, length) || NumericallyEquals(length, Number(0.0))) return false;
    ExprNode slope;
    // The dot product is formed with the variables still in it, so AtPoint then works on one
    // expression and not on a whole gradient list.
    if (!DotProduct(direction / length, GradientList(arguments[0], variables), slope) ||
        !AtPoint(slope, variables, point)) {
        return false;
    }
    return Finish(std::move(slope), out);
}

}  // namespace vellmark
