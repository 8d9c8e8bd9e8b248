// A call given a fixed time to answer on a thread of its own: the waiting
// thread's hook runs while it waits, a call that answers leaves no thread
// behind, a call that never answers is left behind and counted, and counted
// no more once it ends after all. A call waited for in steps keeps one
// answer time from its start; a call that claims its answer learns whether
// its caller still waited for it.
#include "posix/AnswerWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "tests/support/ThreadCount.h"

namespace {

std::atomic<int> hookRuns{0};

void CountHookRun() {
    hookRuns.fetch_add(1);
}

// Sets the hook for one test, on the test's own thread.
class AnswerWait : public testing::Test {
  protected:
    AnswerWait() {
        hookRuns.store(0);
        WhileWaitingForAnswer(CountHookRun);
    }
    ~AnswerWait() override { WhileWaitingForAnswer(nullptr); }
};

TEST_F(AnswerWait, ACallThatEndsIsWaitedForWhileTheHookRuns) {
    int result = 0;
    const int threads = ProcessThreads();
    const int status = CallWithinAnswerTime([&result] {
        while (hookRuns.load() < 3) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        result = 42;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(ProcessThreads(), threads) << "the call's thread is gone once it has answered";
}

TEST_F(AnswerWait, ACallThatDoesNotAnswerIsLeftAndCountedUntilItEnds) {
    const unsigned before = CallsLeftUnanswered();
    const auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    EXPECT_EQ(CallWithinAnswerTime([released] { released.wait(); }), kCallDidNotAnswer);
    EXPECT_GT(hookRuns.load(), 0);
    EXPECT_EQ(CallsLeftUnanswered(), before + 1);

    release->set_value();
    for (int tenths = 0; tenths < 100 && CallsLeftUnanswered() != before; ++tenths) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(CallsLeftUnanswered(), before);
}

// The hook runs only on the thread that set it: a wait on another thread
// (a pane's listing entering its folder) must not draw the window.
TEST_F(AnswerWait, TheHookRunsOnlyOnTheThreadThatSetIt) {
    std::thread([] {
        EXPECT_EQ(CallWithinAnswerTime(
                      [] { std::this_thread::sleep_for(std::chrono::milliseconds(350)); }),
                  0);
    }).join();
    EXPECT_EQ(hookRuns.load(), 0);
}

// Short steps do not lengthen the answer time: it counts from the start,
// so steps shorter than it still come to its end (with a step that started
// the time afresh, every step would end with the call still running).
TEST_F(AnswerWait, ACallWaitedForInStepsKeepsOneAnswerTime) {
    const auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    {
        PendingCall call([released] { released.wait(); });
        EXPECT_EQ(call.Wait(std::chrono::milliseconds(50)), kCallStillRunning);
        int status = kCallStillRunning;
        for (int steps = 0; steps < 40 && status == kCallStillRunning; ++steps) {
            status = call.Wait(std::chrono::milliseconds(700));
        }
        EXPECT_EQ(status, kCallDidNotAnswer);
        EXPECT_EQ(call.Wait(std::chrono::milliseconds(50)), kCallDidNotAnswer)
            << "a call given up on stays given up on";
    }
    release->set_value();
}

TEST_F(AnswerWait, ACallThatAnswersBetweenStepsIsJoined) {
    const int threads = ProcessThreads();
    int result = 0;
    PendingCall call([&result] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        result = 7;
    });
    int status = call.Wait(std::chrono::milliseconds(10));
    while (status == kCallStillRunning) {
        status = call.Wait(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(ProcessThreads(), threads);
}

// The claim tells the call which side of the answer time it ended on, and
// only a call that claims in time reaches its caller as answered.
TEST_F(AnswerWait, AClaimTellsTheCallWhetherItsCallerStillWaits) {
    const auto claimed = std::make_shared<std::promise<bool>>();
    std::future<bool> inTime = claimed->get_future();
    EXPECT_EQ(
        PendingCall([claimed](const AnswerClaim& claim) { claimed->set_value(claim()); }).Wait(),
        0);
    EXPECT_TRUE(inTime.get());

    const auto late = std::make_shared<std::promise<bool>>();
    std::future<bool> afterGivingUp = late->get_future();
    const auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    EXPECT_EQ(PendingCall([late, released](const AnswerClaim& claim) {
                  released.wait();
                  late->set_value(claim());
              }).Wait(),
              kCallDidNotAnswer);
    release->set_value();
    ASSERT_EQ(afterGivingUp.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(afterGivingUp.get());
}

}  // namespace
