#include "engine/lang/calculate.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/algebra/sum_terms.h"
#include "engine/core/angle_mode.h"
#include "engine/core/work_budget.h"
#include "engine/eval/calc_context.h"
#include "engine/eval/evaluator.h"
#include "engine/lang/parser.h"

namespace vellmark {
namespace {

constexpr std::u16string_view kSyntaxError = u"Syntax Error";
constexpr std::u16string_view kMatrixError = u"Matrix Error";
constexpr int kOverflowCode = 18;
// Work charged per node and monomial of an answer for writing its text.
constexpr std::int64_t kAnswerTextWork = 2;

// Messages of the error codes 0 to 20; any other code reads "Syntax Error".
constexpr std::array<std::u16string_view, 21> kCodeMessages = {
    u"Lists must be the same length",             // 0
    kSyntaxError,                                 // 1
    u"Too many open parentheses found.",          // 2
    u"Too many closing parentheses found.",       // 3
    kSyntaxError,                                 // 4
    u"Not enough parenthesis found.",             // 5
    u"A function cannot be used as a variable.",  // 6
    u"The variable was not found.",               // 7
    kMatrixError,                                 // 8
    kMatrixError,                                 // 9
    kMatrixError,                                 // 10
    u"Error",                                     // 11
    kMatrixError,                                 // 12
    kMatrixError,                                 // 13
    kMatrixError,                                 // 14
    kMatrixError,                                 // 15
    u"No equation to solve",                      // 16
    kSyntaxError,                                 // 17
    u"OverFlow",                                  // 18
    u"Too many variables",                        // 19
    u"Too many parameters",                       // 20
};

constexpr std::u16string_view kErrorPrefix = u"Error: ";

}  // namespace

std::u16string_view MessageForCode(int code) {
    if (code < 0 || code >= static_cast<int>(kCodeMessages.size())) return kSyntaxError;
    return kCodeMessages[code];
}

bool Calculate(CalcContext& context, std::u16string_view input, VariableStore* store,
               std::u16string& message) {
    message.clear();
    context.errorCode = -1;
    context.textAnswer = false;
    context.program.clear();

    WorkBudgetScope budget;
    AngleModeScope angleMode(context.angleMode);

    if (input.size() > kMaxInputLength) {
        context.errorCode = kOverflowCode;
        message = kErrorPrefix;
        message += MessageForCode(kOverflowCode);
        return false;
    }

    {
        Parser parser;
        std::vector<LexToken> lexemes;
        if (!parser.Parse(input, lexemes)) {
            context.errorCode = parser.ErrorCode();
            message = kErrorPrefix;
            message += parser.Message().empty() ? MessageForCode(parser.ErrorCode())
                                                : std::u16string_view(parser.Message());
            return false;
        }
        ConvertToProgram(lexemes, context.program);
    }

    // The answer is replaced only on success; keep the previous one aside so
    // that a run stopped by the work budget cannot leave a partial answer.
    ExprNode previous = std::move(context.result);
    std::u16string evaluatorMessage;
    bool ok = Evaluate(context, store, evaluatorMessage);
    // The answer's text is written after the calculation, at a cost that
    // grows with the result: it is paid for now, so that an answer too big to
    // write in time ends as OverFlow.
    if (ok) spendWork(kAnswerTextWork * static_cast<std::int64_t>(TreeSize(context.result)));
    if (workExhausted() &&
        (ok || (context.errorCode == -1 && evaluatorMessage.empty() && !context.textAnswer))) {
        context.stack.clear();
        context.errorCode = kOverflowCode;
        ok = false;
    }
    if (ok) return true;
    context.result = std::move(previous);

    // A statistics answer: its figures are in context.statistics.
    if (context.textAnswer) return false;
    message = kErrorPrefix;
    if (context.errorCode != -1) {
        message += MessageForCode(context.errorCode);
    } else if (!evaluatorMessage.empty()) {
        message += evaluatorMessage;
    } else {
        message += u"Syntax";
    }
    return false;
}

bool Calculate(CalcContext& context, std::u16string_view input) {
    std::u16string message;
    return Calculate(context, input, nullptr, message);
}

}  // namespace vellmark
