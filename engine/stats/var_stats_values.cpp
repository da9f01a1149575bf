/*
 * Turns a list expression into numbers for the statistics; values appended before an offending
 * element stay in the vector on failure.
 */
#include "engine/core/expr_node.h"
#include "engine/stats/var_stats.h"

namespace vellmark {

bool CollectStatisticsValues(const ExprNode& list, std::vector<double>& values) {
    if (!list.isList()) return false;
    for (const ExprNode& element : list.children) {
        if (!element.isPlainNumber() || !element.value.isReal()) return false;
        values.push_back(element.value.realValue());
    }
    return true;
}

}  // namespace vellmark
