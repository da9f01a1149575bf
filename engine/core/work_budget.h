#pragma once
// Bounded work for one calculation.
//
// Every calculation runs under a budget of elementary node operations and a
// cap on recursion depth, so that no input can hang the calculator or overflow
// the stack. Loops and recursive rules call spendWork() / DepthGuard; once the
// budget is gone they return early with whatever valid value they hold, and
// the evaluator ends the calculation with the "OverFlow" code.
//
// The counters are per thread and only active inside a WorkBudgetScope; code
// running outside any scope (unit tests of single operations) is unbounded.
//
// A calculation can also be cancelled from another thread: a scope may carry
// a flag, which every budget check reads, and once it is set the budget
// counts as exhausted, so the calculation ends as though its work ran out.
#include <atomic>
#include <cstdint>

namespace vellmark {

// Large enough for every ordinary calculation, small enough that exhausting it
// takes well under 100 ms (bench/slow_input_bench measures the slowest
// inputs known).
inline constexpr std::int64_t kDefaultWorkLimit = 3'000'000;
// Deepest recursion any rule system may reach.
inline constexpr int kMaxRecursionDepth = 400;

// Installs a fresh budget for the current thread for its lifetime. Scopes nest:
// the inner one replaces the outer until it ends. `cancelled`, when given,
// ends the calculation once it reads true; a scope without one keeps the
// enclosing scope's flag, so the budgets a calculation opens inside itself
// stay cancellable. The flag must outlive the scope.
class WorkBudgetScope {
  public:
    explicit WorkBudgetScope(std::int64_t limit = kDefaultWorkLimit,
                             const std::atomic<bool>* cancelled = nullptr);
    ~WorkBudgetScope();
    WorkBudgetScope(const WorkBudgetScope&) = delete;
    WorkBudgetScope& operator=(const WorkBudgetScope&) = delete;

  private:
    std::int64_t savedRemaining_;
    int savedDepth_;
    bool savedActive_;
    bool savedExhausted_;
    const std::atomic<bool>* savedCancelled_;
};

// Spends `units` of work; false once the budget is exhausted (and from then on).
bool spendWork(std::int64_t units = 1);
// What is left of the current budget; kDefaultWorkLimit outside any scope.
// Benchmarks report the work an operation takes with it.
std::int64_t workRemaining();
// True when the current budget has run out (work or depth) or its
// calculation was cancelled.
bool workExhausted();
// Marks the current budget as exhausted, e.g. when a cap other than work is hit.
void exhaustWork();

// Counts one level of recursion for its lifetime. ok() is false when the depth
// cap is passed, which also exhausts the budget; the caller must then return
// without recursing further.
class DepthGuard {
  public:
    DepthGuard();
    ~DepthGuard();
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_;
};

}  // namespace vellmark
