// Builtin rows of statistics: the fifteen distributions and VarStats.
#include <vector>

#include "engine/eval/dispatch_call.h"
#include "engine/stats/distributions.h"
#include "engine/stats/var_stats.h"

namespace vellmark {

// The arguments are popped last first and handed on in that order; a wrong
// count or an argument that is not a real number shows the usage text.
bool DistributionRow(BuiltinCall& call) {
    if (call.count > kMaxDistributionArguments) return call.Fail(kTooManyParametersCode);
    if (!call.Holds(call.count)) return call.Fail(kSyntaxErrorCode);
    double values[kMaxDistributionArguments] = {};
    for (int i = 0; i < call.count; ++i) {
        const ExprNode argument = call.Pop();
        if (!argument.isRealNumber()) return call.ReportUsage();
        values[i] = argument.value.realValue();
    }
    double result = 0.0;
    if (!evaluateDistribution(call.id, values, call.count, result)) return call.ReportUsage();
    call.Push(ExprNode(Number(result)));
    return true;
}

// VarStats(list) or VarStats(list1, list2): the figures become the answer,
// with the text-answer flag set.
bool VarStatsRow(BuiltinCall& call) {
    if (call.count != 1 && call.count != 2) {
        return call.Report(u"VarStats(list) or VarStats(list1, list2)");
    }
    if (!call.Holds(call.count)) return call.Fail(kSyntaxErrorCode);
    const ExprNode second = call.Pop();
    std::vector<double> x;
    std::vector<double> y;
    if (call.count == 1) {
        if (!second.isList()) return call.Report(u"Parameter 1 is not a list.");
        if (!CollectStatisticsValues(second, x)) return call.Fail(kSyntaxErrorCode);
        call.context.statistics = VarStats(x);
    } else {
        const ExprNode first = call.Pop();
        if (!first.isList()) return call.Report(u"Parameter 1 is not a list.");
        if (!second.isList()) return call.Report(u"Parameter 2 is not a list.");
        if (!CollectStatisticsValues(first, x) || !CollectStatisticsValues(second, y)) {
            return call.Fail(kSyntaxErrorCode);
        }
        call.context.statistics = VarStats(x, y);
    }
    call.context.textAnswer = true;
    return false;
}

}  // namespace vellmark
