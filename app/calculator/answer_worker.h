#pragma once
// The live answer's calculation, kept off the drawing path. The calculator
// hands each input to an AnswerWorker and picks the outcome up when it is
// ready; a newer input cancels the calculation of the older one. The desktop
// window calculates on a thread of its own; where there are no threads (and
// in headless runs, whose frames must not depend on timing) the inline worker
// calculates at once, on the caller's thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/expr_node.h"
#include "present/text/answer_text.h"

namespace vellmark {

// Everything a calculation of the input reads, copied: it shares nothing with
// the application while it runs.
struct AnswerJob {
    // Tells the outcomes of successive inputs apart.
    std::uint64_t generation = 0;
    std::u16string input;
    int angleMode = 0;
    bool showFractions = false;
};

struct AnswerOutcome {
    std::uint64_t generation = 0;
    // False when the input does not evaluate: the answer line stays empty and
    // the symbolic state as it was.
    bool evaluated = false;
    // The calculation's result (the symbolic panel's problem) and its answer.
    ExprNode result;
    AnswerLine line;
};

// Calculates `job` in a context of its own; `cancelled`, when set, stops the
// calculation through its work budget (the outcome is then of no use).
AnswerOutcome calculateAnswer(const AnswerJob& job, const std::atomic<bool>* cancelled = nullptr);

class AnswerWorker {
  public:
    virtual ~AnswerWorker() = default;
    // Starts calculating `job`; the calculation of an earlier job that has
    // not finished is cancelled, and its outcome is never given.
    virtual void start(AnswerJob job) = 0;
    // Cancels the job that has not finished, if any.
    virtual void cancel() = 0;
    // The outcome of the last job started, once, when it has finished.
    virtual std::optional<AnswerOutcome> takeFinished() = 0;
    // Returns when the last job started has finished or was cancelled.
    virtual void waitUntilIdle() = 0;
};

// Calculates in start(), on the caller's thread.
class InlineAnswerWorker final : public AnswerWorker {
  public:
    void start(AnswerJob job) override;
    void cancel() override { finished_.reset(); }
    std::optional<AnswerOutcome> takeFinished() override;
    void waitUntilIdle() override {}

  private:
    std::optional<AnswerOutcome> finished_;
};

// Calculates on a thread of its own, one job at a time: a job started while
// another runs cancels that one and waits for it to stop; only the newest job
// waiting is kept.
class ThreadedAnswerWorker final : public AnswerWorker {
  public:
    // `beforeCalculation`, when given, runs on the worker thread before each
    // job is calculated (tests hold the worker there).
    explicit ThreadedAnswerWorker(std::function<void(const AnswerJob&)> beforeCalculation = {});
    // Cancels what runs and waits for the thread to end.
    ~ThreadedAnswerWorker() override;
    ThreadedAnswerWorker(const ThreadedAnswerWorker&) = delete;
    ThreadedAnswerWorker& operator=(const ThreadedAnswerWorker&) = delete;

    void start(AnswerJob job) override;
    void cancel() override;
    std::optional<AnswerOutcome> takeFinished() override;
    void waitUntilIdle() override;

  private:
    void run();
    // With the lock held: the current job, if running, is to stop.
    void cancelLocked();

    std::function<void(const AnswerJob&)> beforeCalculation_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a job waits, or the thread is to end
    std::condition_variable idle_;  // no job waits or runs
    std::optional<AnswerJob> waiting_;
    std::optional<AnswerOutcome> finished_;
    bool running_ = false;
    bool stopping_ = false;
    // Read by the running calculation's budget checks.
    std::atomic<bool> cancelled_{false};
    std::thread thread_;  // last: it starts once the members above exist
};

}  // namespace vellmark
