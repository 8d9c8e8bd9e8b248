// A call given a fixed time to answer on a thread of its own: the waiting
// thread's hook runs while it waits, a call that answers leaves no thread
// behind, a call that never answers is left behind and counted, and counted
// no more once it ends after all.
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

}  // namespace
