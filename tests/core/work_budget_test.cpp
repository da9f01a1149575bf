#include "engine/core/work_budget.h"

#include <gtest/gtest.h>

#include <atomic>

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

}  // namespace
}  // namespace vellmark
