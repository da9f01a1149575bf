#include "engine/core/work_budget.h"

namespace vellmark {
namespace {

struct BudgetState {
    bool active = false;
    bool exhausted = false;
    std::int64_t remaining = 0;
    int depth = 0;
    // Set from another thread to stop the calculation; null when it cannot be.
    const std::atomic<bool>* cancelled = nullptr;
};

thread_local BudgetState state;

// A cancelled calculation ends as an exhausted one. The flag is only a
// request: nothing else is published through it, so a relaxed read will do.
bool exhaustedOrCancelled() {
    if (!state.exhausted && state.cancelled && state.cancelled->load(std::memory_order_relaxed))
        state.exhausted = true;
    return state.exhausted;
}

}  // namespace

WorkBudgetScope::WorkBudgetScope(std::int64_t limit, const std::atomic<bool>* cancelled)
    : savedRemaining_(state.remaining),
      savedDepth_(state.depth),
      savedActive_(state.active),
      savedExhausted_(state.exhausted),
      savedCancelled_(state.cancelled) {
    if (cancelled) state.cancelled = cancelled;
    state.active = true;
    state.exhausted = false;
    state.remaining = limit;
    state.depth = 0;
}

WorkBudgetScope::~WorkBudgetScope() {
    state.remaining = savedRemaining_;
    state.depth = savedDepth_;
    state.active = savedActive_;
    state.exhausted = savedExhausted_;
    state.cancelled = savedCancelled_;
}

bool spendWork(std::int64_t units) {
    if (!state.active) return true;
    if (exhaustedOrCancelled()) return false;
    state.remaining -= units;
    if (state.remaining < 0) state.exhausted = true;
    return !state.exhausted;
}

std::int64_t workRemaining() {
    return state.active ? state.remaining : kDefaultWorkLimit;
}

bool workExhausted() {
    return state.active && exhaustedOrCancelled();
}

void exhaustWork() {
    if (state.active) state.exhausted = true;
}

DepthGuard::DepthGuard() {
    ++state.depth;
    ok_ = !(state.active && (exhaustedOrCancelled() || state.depth > kMaxRecursionDepth));
    if (!ok_) exhaustWork();
}

DepthGuard::~DepthGuard() {
    --state.depth;
}

}  // namespace vellmark
