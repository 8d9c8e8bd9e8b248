#include "posix/AnswerWait.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(100);

std::atomic<void (*)()> waitingHook{nullptr};
// The thread that set the hook: the hook runs only while it waits.
std::atomic<std::thread::id> hookThread;
std::atomic<unsigned> callsLeft{0};

// What the caller and the thread of one call share; the one that goes last
// frees it.
struct CallState {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool left = false;
};

// The thread of one call: joined once the call has ended, so that a call
// that answered leaves no thread behind it; left to itself otherwise.
struct CallThread {
    std::thread thread;
    ~CallThread() {
        if (thread.joinable()) {
            thread.detach();
        }
    }
};

// Waits for the call of state up to kAnswerTime, running the waiting hook
// meanwhile: 0 once it has ended, kCallDidNotAnswer when it has not.
int WaitForCall(CallState& state) {
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    std::unique_lock<std::mutex> lock(state.mutex);
    while (!state.done) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            state.left = true;
            callsLeft.fetch_add(1, std::memory_order_relaxed);
            return kCallDidNotAnswer;
        }
        if (!state.ended.wait_until(lock, std::min(deadline, now + kWaitStep),
                                    [&state] { return state.done; })) {
            void (*const waiting)() = waitingHook.load();
            if (waiting != nullptr && std::this_thread::get_id() == hookThread.load()) {
                lock.unlock();
                waiting();
                lock.lock();
            }
        }
    }
    return 0;
}

}  // namespace

int CallWithinAnswerTime(std::function<void()> call) {
    const auto state = std::make_shared<CallState>();
    CallThread worker;
    try {
        worker.thread = std::thread([state, call = std::move(call)] {
            call();
            const std::lock_guard<std::mutex> lock(state->mutex);
            state->done = true;
            if (state->left) {
                callsLeft.fetch_sub(1, std::memory_order_relaxed);
            }
            state->ended.notify_one();
        });
    } catch (const std::system_error& error) {
        return error.code().value();
    }
    const int result = WaitForCall(*state);
    if (result == 0) {
        worker.thread.join();
    }
    return result;
}

void WhileWaitingForAnswer(void (*waiting)()) {
    hookThread.store(std::this_thread::get_id());
    waitingHook.store(waiting);
}

void CountCallLeftUnanswered() {
    callsLeft.fetch_add(1, std::memory_order_relaxed);
}

unsigned CallsLeftUnanswered() {
    return callsLeft.load(std::memory_order_relaxed);
}
