// Reading the values of a VarStats list argument.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/expr_node.h"
#include "engine/stats/var_stats.h"

namespace vellmark {
namespace {

// Builds list nodes by hand and checks which elements the reader turns into doubles and which make
// it refuse the list. Starting from an empty list gives the node its list kind before the children
// are moved in.
ExprNode listOf(std::vector<ExprNode> elements) {
    ExprNode list = ExprNode::emptyList();
    list.children = std::move(elements);
    return list;
}

TEST(CollectStatisticsValues, ReadsPlainRealNumbersInOrder) {
    // The ratio 1/4 is exactly 0.25 in binary, so the vectors can be compared without a tolerance.
    const ExprNode list =
        listOf({ExprNode(Number(3.0)), ExprNode(Number::fromRatio(1, 4)), ExprNode(Number(-2.5))});
    std::vector<double> values;
    ASSERT_TRUE(CollectStatisticsValues(list, values));
    EXPECT_EQ(values, (std::vector<double>{3.0, 0.25, -2.5}));

    std::vector<double> none;
    // An empty list succeeds with no values; it is not a failure.
    EXPECT_TRUE(CollectStatisticsValues(ExprNode::emptyList(), none));
    EXPECT_TRUE(none.empty());
}

TEST(CollectStatisticsValues, RejectsAnythingButPlainRealNumbers) {
    const ExprNode rejected[] = {
        ExprNode::variable(u'x'),          ExprNode(Number(1.0, 2.0)),
        ExprNode(Number::indeterminate()), ExprNode(Number::plusInfinity()),
        listOf({ExprNode(Number(1.0))}),
    };
    for (const ExprNode& element : rejected) {
        std::vector<double> values;
        // The bad element follows a good one, so a reader that looked only at the first element
        // would fail here.
        EXPECT_FALSE(CollectStatisticsValues(listOf({ExprNode(Number(1.0)), element}), values));
    }
    // Not a list at all.
    std::vector<double> values;
    EXPECT_FALSE(CollectStatisticsValues(ExprNode(Number(5.0)), values));
    EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace vellmark
