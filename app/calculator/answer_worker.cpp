/*
 * Calculates answers either inside start() or on one worker thread. In the threaded case a job
 * goes from waiting_ through run() to finished_; these handovers happen under mutex_, while the
 * calculation runs unlocked and learns of a later cancel only through cancelled_.
 */
#include "app/calculator/answer_worker.h"

#include <utility>

#include "engine/core/work_budget.h"
#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"

namespace vellmark {

AnswerOutcome calculateAnswer(const AnswerJob& job, const std::atomic<bool>* cancelled) {
    // The budgets the calculation opens inside keep this one's cancel flag.
    WorkBudgetScope cancellable(kDefaultWorkLimit, cancelled);
    AnswerOutcome outcome;
    outcome.generation = job.generation;
    CalcContext context;
    context.angleMode = job.angleMode;
    outcome.evaluated = Calculate(context, job.input);
    if (!outcome.evaluated) return outcome;
    // Must come before the move below: the answer is derived from the context, which then gives up
    // its result.
    outcome.line = AnswerForResult(context, job.showFractions);
    outcome.result = std::move(context.result);
    return outcome;
}

// ------------------------------------------------------------------ inline

void InlineAnswerWorker::start(AnswerJob job) {
    finished_ = calculateAnswer(job);
}

std::optional<AnswerOutcome> InlineAnswerWorker::takeFinished() {
    // A moved-from optional still counts as holding a value; the exchange empties it, so a second
    // call gives nothing.
    return std::exchange(finished_, std::nullopt);
}

// ---------------------------------------------------------------- threaded

ThreadedAnswerWorker::ThreadedAnswerWorker(std::function<void(const AnswerJob&)> beforeCalculation)
    : beforeCalculation_(std::move(beforeCalculation)), thread_([this] { run(); }) {}

ThreadedAnswerWorker::~ThreadedAnswerWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        cancelLocked();
    }
    wake_.notify_one();
    thread_.join();
}

void ThreadedAnswerWorker::cancelLocked() {
    waiting_.reset();
    finished_.reset();
    if (running_) cancelled_.store(true, std::memory_order_relaxed);
}

void ThreadedAnswerWorker::start(AnswerJob job) {
    {
        std::lock_guard lock(mutex_);
        cancelLocked();
        waiting_ = std::move(job);
    }
    wake_.notify_one();
}

void ThreadedAnswerWorker::cancel() {
    std::lock_guard lock(mutex_);
    cancelLocked();
}

std::optional<AnswerOutcome> ThreadedAnswerWorker::takeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, std::nullopt);
}

void ThreadedAnswerWorker::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_ && !waiting_; });
}

// The flag is cleared only here, under the lock, when the next job is taken:
// a cancel for the job before it cannot reach the new one.
void ThreadedAnswerWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The condition is tested before sleeping, so a job or stop set earlier is not missed.
        wake_.wait(lock, [this] { return stopping_ || waiting_; });
        if (stopping_) return;
        AnswerJob job = std::move(*waiting_);
        waiting_.reset();
        // Set in the same locked section that empties waiting_, so waitUntilIdle() sees no gap
        // between waiting and running.
        running_ = true;
        cancelled_.store(false, std::memory_order_relaxed);
        lock.unlock();

        if (beforeCalculation_) beforeCalculation_(job);
        AnswerOutcome outcome = calculateAnswer(job, &cancelled_);

        // Under the lock a cancel comes either before the check below, which drops the outcome, or
        // after it, when cancelLocked() clears finished_.
        lock.lock();
        running_ = false;
        // A cancelled calculation's outcome is never given.
        if (!cancelled_.load(std::memory_order_relaxed)) finished_ = std::move(outcome);
        // A job already waiting is taken on the next pass without sleeping.
        if (!waiting_) idle_.notify_all();
    }
}

}  // namespace vellmark
