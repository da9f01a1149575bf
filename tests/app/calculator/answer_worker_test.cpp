#include "app/calculator/answer_worker.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/angle_mode.h"
#include "tests/support/calculator_fixture.h"

namespace vellmark {
namespace {

// Holds the worker thread before each calculation while it is closed, and
// tells the test which jobs came to it.
class Gate {
  public:
    explicit Gate(bool open) : open_(open) {}

    // On the worker thread.
    void pass(const AnswerJob& job) {
        std::unique_lock lock(mutex_);
        arrived_.push_back(job.generation);
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void waitForArrivals(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return arrived_.size() >= count; });
    }
    std::vector<std::uint64_t> arrived() {
        std::lock_guard lock(mutex_);
        return arrived_;
    }
    std::function<void(const AnswerJob&)> hook() {
        return [this](const AnswerJob& job) { pass(job); };
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_;
    std::vector<std::uint64_t> arrived_;
};

// Starts one job and waits for its outcome.
std::optional<AnswerOutcome> answerOf(AnswerWorker& worker, AnswerJob job) {
    worker.start(std::move(job));
    worker.waitUntilIdle();
    return worker.takeFinished();
}

TEST(AnswerWorkers, CalculateEachJobInItsOwnModes) {
    struct Case {
        std::u16string input;
        int angleMode;
        bool fractions;
        bool evaluated;
        std::u16string_view text;
        bool symbolic;
    };
    const Case cases[] = {
        {u"sin(30)", kAngleDegrees, false, true, u"0.5", false},
        {u"sin(30)", kAngleRadians, false, true, u"-0.9880316241", false},
        {u"1/4", kAngleRadians, true, true, u"1/4", false},
        {u"5x^3", kAngleRadians, false, true, u"", true},
        {u"1/0", kAngleRadians, false, true, u"error", false},
        {u"4+", kAngleRadians, false, false, u"", false},
    };
    InlineAnswerWorker inlineWorker;
    ThreadedAnswerWorker threadedWorker;
    for (AnswerWorker* worker :
         {static_cast<AnswerWorker*>(&inlineWorker), static_cast<AnswerWorker*>(&threadedWorker)}) {
        std::uint64_t generation = 0;
        for (const Case& c : cases) {
            ++generation;
            std::optional<AnswerOutcome> outcome =
                answerOf(*worker, AnswerJob{generation, c.input, c.angleMode, c.fractions});
            ASSERT_TRUE(outcome);
            EXPECT_EQ(outcome->generation, generation);
            EXPECT_EQ(outcome->evaluated, c.evaluated) << generation;
            EXPECT_EQ(outcome->line.text, c.text) << generation;
            EXPECT_EQ(outcome->line.symbolic, c.symbolic) << generation;
            // An outcome is given once.
            EXPECT_FALSE(worker->takeFinished());
        }
    }
}

TEST(ThreadedAnswerWorker, OnlyTheNewestJobIsCalculatedAndGiven) {
    Gate gate(false);
    ThreadedAnswerWorker worker(gate.hook());
    worker.start(AnswerJob{1, u"1+1"});
    gate.waitForArrivals(1);
    // Job 1 is held mid-calculation; 2 cancels it and waits; 3 replaces 2.
    worker.start(AnswerJob{2, u"2+2"});
    worker.start(AnswerJob{3, u"3+3"});
    EXPECT_FALSE(worker.takeFinished());
    gate.open();
    worker.waitUntilIdle();
    std::optional<AnswerOutcome> outcome = worker.takeFinished();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->generation, 3u);
    EXPECT_EQ(outcome->line.text, u"6");
    EXPECT_EQ(gate.arrived(), (std::vector<std::uint64_t>{1, 3}));
}

TEST(ThreadedAnswerWorker, CancelledCalculationGivesNoOutcome) {
    Gate gate(true);
    ThreadedAnswerWorker worker(gate.hook());
    worker.start(AnswerJob{1, u"Sum(1/k,k,1,10^9)"});
    gate.waitForArrivals(1);
    worker.cancel();
    worker.waitUntilIdle();
    EXPECT_FALSE(worker.takeFinished());
    // The worker goes on with the next job.
    std::optional<AnswerOutcome> outcome = answerOf(worker, AnswerJob{2, u"2*21"});
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->line.text, u"42");
}

using test::Calculator;
namespace fs = std::filesystem;

// The calculator draws every keystroke in the next frame while the answer's
// calculation is held on the worker thread, and shows only the newest
// input's answer once it is let go.
TEST_F(Calculator, KeystrokesAreDrawnWhileTheAnswerIsCalculated) {
    Gate gate(false);
    auto worker = std::make_unique<ThreadedAnswerWorker>(gate.hook());
    ThreadedAnswerWorker& threaded = *worker;
    answerWorker_ = std::move(worker);

    std::uint64_t nine = 0, plus = 0, one = 0, release = 0;
    std::map<std::uint64_t, bool> pendingAt;
    Surface heldFrame;
    run(
        480, 640,
        [&] {
            // The start-up's calculation holds the worker from now on.
            gate.waitForArrivals(1);
            nine = clock_;
            type(u"9");
            plus = clock_;
            type(u"+");
            one = clock_;
            type(u"1");
            eachFrame = [&](std::uint64_t atMs) {
                pendingAt[atMs] = app_->answerPending();
                if (atMs > plus && heldFrame.isEmpty()) heldFrame = platform_->lastFrame();
                // A frame after the last tap lets the worker go and waits
                // until it is done: the next frame has the answer.
                if (atMs > one + 40 && release == 0) {
                    release = atMs;
                    gate.open();
                    threaded.waitUntilIdle();
                }
            };
        },
        [&] { gate.open(); });

    for (auto [tapped, input] :
         {std::pair{nine, u"9"}, std::pair{plus, u"9+"}, std::pair{one, u"9+1"}}) {
        // The first frame after the tap.
        EXPECT_EQ(inputAt(tapped + 1), input);
        EXPECT_EQ(answerAt(tapped + 1), u"");
        EXPECT_TRUE(pendingAt.lower_bound(tapped + 1)->second);
    }
    ASSERT_NE(release, 0u);
    EXPECT_EQ(answerAt(release), u"");
    EXPECT_EQ(answerAt(release + 1), u"10");
    // Never an answer for another input than the one on the line.
    for (const auto& [atMs, answer] : answersAt_) {
        if (!answer.empty()) EXPECT_EQ(inputsAt_[atMs], u"9+1") << atMs;
    }
    // Only the first and the newest jobs were calculated.
    EXPECT_EQ(gate.arrived().size(), 2u);

    // The frame drawn while held is the frame of a calculator that answers
    // at once, which has no answer for "9+".
    fs::remove_all(folder_);
    Surface inlineFrame;
    run(480, 640, [&] {
        type(u"9+1");
        eachFrame = [&](std::uint64_t atMs) {
            if (atMs > plus && inlineFrame.isEmpty()) inlineFrame = platform_->lastFrame();
        };
    });
    EXPECT_FALSE(heldFrame.isEmpty());
    EXPECT_TRUE(heldFrame == inlineFrame);
}

// The bar stays from the last input in x while the next one is calculated; a
// tap on it waits for that calculation, so the page works on the newest input.
TEST_F(Calculator, BarTappedWhileTheAnswerIsCalculatedWaitsForIt) {
    Gate gate(false);
    auto worker = std::make_unique<ThreadedAnswerWorker>([&](const AnswerJob& job) {
        if (job.input == u"x+x") gate.pass(job);
    });
    ThreadedAnswerWorker& threaded = *worker;
    answerWorker_ = std::move(worker);
    std::uint64_t typedX = 0, typedXPlusX = 0;
    bool settled = false, tapped = false, pendingAtTap = false;
    run(
        480, 640,
        [&] {
            typedX = clock_;
            text(u"x");
            text(u"+");  // does not evaluate: the bar stays
            typedXPlusX = clock_;
            text(u"x");
            eachFrame = [&](std::uint64_t atMs) {
                if (atMs > typedX && !settled) {
                    // The next frame shows the bar for "x".
                    threaded.waitUntilIdle();
                    settled = true;
                }
                if (atMs > typedXPlusX + 40 && !tapped) {
                    // Let the worker go; the tap comes before the next frame.
                    tapped = true;
                    pendingAtTap = app_->answerPending() && app_->symbolicInput();
                    gate.open();
                    const std::size_t derivative =
                        static_cast<std::size_t>(PanelOperation::Derivative);
                    const Point p = test::centre(app_->symbolicBar().buttons[derivative].tap);
                    platform_->schedule(atMs + 1, Event::pen(EventType::PenDown, p.x, p.y));
                    platform_->schedule(atMs + 20, Event::pen(EventType::PenUp, p.x, p.y));
                }
            };
        },
        [&] {
            gate.open();
            EXPECT_TRUE(pendingAtTap);
            EXPECT_EQ(app_->panel().page(), PanelOperation::Derivative);
            const ExprNode& solution = app_->panel().solution();
            EXPECT_TRUE(solution.isPlainNumber() && solution.value == Number(2.0));
        });
}

}  // namespace
}  // namespace vellmark
