#include "engine/core/work_budget.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/canonical_order.h"
#include "engine/core/expr_node.h"

namespace vellmark {
namespace {

TEST(WorkBudget, UnboundedOutsideAnyScope) {
    EXPECT_TRUE(spendWork(kDefaultWorkLimit * 10));
    EXPECT_FALSE(workExhausted());
}

TEST(WorkBudget, ExhaustsAndStaysExhaustedUntilScopeEnds) {
    {
        WorkBudgetScope scope(10);
        EXPECT_TRUE(spendWork(10));
        EXPECT_FALSE(spendWork(1));
        EXPECT_TRUE(workExhausted());
        EXPECT_FALSE(spendWork(0));
        {
            WorkBudgetScope inner(5);
            EXPECT_FALSE(workExhausted());
        }
        EXPECT_TRUE(workExhausted());
    }
    EXPECT_FALSE(workExhausted());
}

int recurse(int n) {
    DepthGuard guard;
    if (!guard.ok()) return n;
    return recurse(n + 1);
}

TEST(WorkBudget, DepthGuardStopsRecursionAndExhausts) {
    WorkBudgetScope scope;
    EXPECT_EQ(recurse(0), kMaxRecursionDepth);
    EXPECT_TRUE(workExhausted());
}

TEST(WorkBudget, CancelledFlagExhaustsEveryCheckOfItsScopeAndInnerOnes) {
    std::atomic<bool> cancelled{false};
    {
        WorkBudgetScope scope(kDefaultWorkLimit, &cancelled);
        EXPECT_TRUE(spendWork());
        cancelled = true;
        {
            // A budget opened inside the calculation stays cancellable.
            WorkBudgetScope inner(5);
            EXPECT_TRUE(workExhausted());
            EXPECT_FALSE(spendWork());
            DepthGuard guard;
            EXPECT_FALSE(guard.ok());
        }
        EXPECT_TRUE(workExhausted());
        EXPECT_FALSE(spendWork());
    }
    // Outside the scope the flag no longer applies.
    WorkBudgetScope later;
    EXPECT_TRUE(spendWork());
    EXPECT_FALSE(workExhausted());
}

// Copies are what long rewrites spend their time on: every node copied is
// charged, and a copy stays whole even when it empties the budget.
TEST(WorkBudget, CopyingATreeChargesEveryNode) {
    ExprNode list(kNodeList, Number(1.0));
    for (int k = 0; k < 1000; ++k) list.children.push_back(ExprNode::variable(u"x"));
    {
        WorkBudgetScope scope;
        const ExprNode copy = list;
        EXPECT_GE(kDefaultWorkLimit - workRemaining(), 2000);  // each node and its monomial
        EXPECT_FALSE(workExhausted());
    }
    WorkBudgetScope small(100);
    const ExprNode copy = list;
    EXPECT_TRUE(workExhausted());
    EXPECT_EQ(copy.children.size(), list.children.size());
    EXPECT_EQ(CompareNodes(copy, list), 0);
}

}  // namespace
}  // namespace vellmark
