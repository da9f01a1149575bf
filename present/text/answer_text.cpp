#include "present/text/answer_text.h"

#include <cmath>
#include <vector>

#include "engine/core/angle_mode.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"
#include "present/text/number_text.h"

namespace vellmark {
namespace {

constexpr int kAnswerPrecision = 10;
// Real answers closer to zero than this are written in scientific notation.
constexpr double kScientificBelow = 0.001;

}  // namespace

bool DependsOnX(const ExprNode& expression) {
    std::vector<const ExprNode*> pending{&expression};
    while (!pending.empty()) {
        const ExprNode* node = pending.back();
        pending.pop_back();
        for (const Monomial& monomial : node->monomials) {
            if (monomial.name == u"x") return true;
        }
        for (const ExprNode& child : node->children) pending.push_back(&child);
    }
    return false;
}

AnswerLine AnswerForResult(const CalcContext& context, bool showFractions) {
    AnswerLine line;
    ExprNode approximated = context.result;
    {
        // The approximation is bounded like any calculation, and reads angles
        // as the calculation did; when it cannot finish there is no answer to
        // show.
        WorkBudgetScope budget;
        AngleModeScope angleMode(context.angleMode);
        Approximate(approximated);
        if (workExhausted()) return line;
    }
    if (DependsOnX(approximated)) {
        line.symbolic = true;
        return line;
    }
    const double re = approximated.value.realValue();
    const double im = approximated.value.imagValue();
    if (!approximated.isPlainNumber() || !std::isfinite(re) || !std::isfinite(im)) {
        line.text = u"error";
        return line;
    }
    line.re = re;
    line.im = im;
    if (im == 0 && std::fabs(re) < kScientificBelow) {
        FormatDouble(line.text, re, kAnswerPrecision, false, kFormatScientific);
        return line;
    }
    ComplexText(line.text, re, im, kAnswerPrecision, false, kFormatAutomatic, showFractions);
    return line;
}

}  // namespace vellmark
