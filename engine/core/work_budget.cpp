#include "engine/core/work_budget.h"

namespace vellmark {
namespace {

struct BudgetState {
    bool active = false;
    bool exhausted = false;
    std::int64_t remaining = 0;
    int depth = 0;
};

thread_local BudgetState state;

}  // namespace

WorkBudgetScope::WorkBudgetScope(std::int64_t limit)
    : savedRemaining_(state.remaining),
      savedDepth_(state.depth),
      savedActive_(state.active),
      savedExhausted_(state.exhausted) {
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
}

bool spendWork(std::int64_t units) {
    if (!state.active) return true;
    if (state.exhausted) return false;
    state.remaining -= units;
    if (state.remaining < 0) state.exhausted = true;
    return !state.exhausted;
}

std::int64_t workRemaining() {
    return state.active ? state.remaining : kDefaultWorkLimit;
}

bool workExhausted() { return state.active && state.exhausted; }

void exhaustWork() {
    if (state.active) state.exhausted = true;
}

DepthGuard::DepthGuard() {
    ++state.depth;
    ok_ = !(state.active && (state.exhausted || state.depth > kMaxRecursionDepth));
    if (!ok_) exhaustWork();
}

DepthGuard::~DepthGuard() { --state.depth; }

}  // namespace vellmark
