#include "posix/AnswerWait.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>

namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(100);

std::atomic<void (*)()> waitingHook{nullptr};
// The thread that set the hook: the hook runs only while it waits.
std::atomic<std::thread::id> hookThread;
std::atomic<unsigned> callsLeft{0};

void RunWaitingHook() {
    void (*const waiting)() = waitingHook.load();
    if (waiting != nullptr && std::this_thread::get_id() == hookThread.load()) {
        waiting();
    }
}

}  // namespace

// What the caller and the thread of one call share; the one that goes last
// frees it. Once done or left is set, the other is never set.
struct PendingCall::State {
    std::mutex mutex;
    std::condition_variable ended;
    std::chrono::steady_clock::time_point deadline;
    bool done = false;
    bool left = false;

    // The call's side: its answer reaches the caller unless the caller has
    // given up on it.
    bool Claim() {
        const std::lock_guard<std::mutex> lock(mutex);
        if (left) {
            return false;
        }
        done = true;
        ended.notify_one();
        return true;
    }

    // The call has ended; a call left behind counts no more.
    void End() {
        const std::lock_guard<std::mutex> lock(mutex);
        if (left) {
            callsLeft.fetch_sub(1, std::memory_order_relaxed);
            return;
        }
        done = true;
        ended.notify_one();
    }
};

PendingCall::PendingCall(std::function<void()> call) : state_(std::make_shared<State>()) {
    Start([state = state_, call = std::move(call)] {
        call();
        state->End();
    });
}

PendingCall::PendingCall(std::function<void(const AnswerClaim& claim)> call)
    : state_(std::make_shared<State>()) {
    Start([state = state_, call = std::move(call)] {
        call([&state] { return state->Claim(); });
        state->End();
    });
}

void PendingCall::Start(std::function<void()> run) {
    state_->deadline = std::chrono::steady_clock::now() + kAnswerTime;
    try {
        thread_ = std::thread(std::move(run));
    } catch (const std::system_error& error) {
        startError_ = error.code().value();
    }
}

PendingCall::~PendingCall() {
    if (!thread_.joinable()) {
        return;
    }
    Leave();
    if (thread_.joinable()) {
        thread_.detach();
    }
}

// Gives up on the call unless it has answered: a call that answered is
// joined, so that it leaves no thread behind it.
void PendingCall::Leave() {
    std::unique_lock<std::mutex> lock(state_->mutex);
    if (state_->left) {
        return;
    }
    if (!state_->done) {
        state_->left = true;
        callsLeft.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    lock.unlock();
    thread_.join();
}

int PendingCall::WaitFor(std::chrono::steady_clock::duration step, bool runHook) {
    if (startError_ != 0) {
        return startError_;
    }
    const auto now = std::chrono::steady_clock::now();
    const auto until = std::min(state_->deadline, now + step);
    std::unique_lock<std::mutex> lock(state_->mutex);
    while (!state_->done && !state_->left) {
        const auto at = std::chrono::steady_clock::now();
        if (at >= until) {
            break;
        }
        if (!state_->ended.wait_until(lock, std::min(until, at + kWaitStep),
                                      [this] { return state_->done; })) {
            if (runHook) {
                lock.unlock();
                RunWaitingHook();
                lock.lock();
            }
        }
    }
    if (state_->done) {
        lock.unlock();
        if (thread_.joinable()) {
            thread_.join();
        }
        return 0;
    }
    if (state_->left) {
        return kCallDidNotAnswer;
    }
    if (std::chrono::steady_clock::now() < state_->deadline) {
        return kCallStillRunning;
    }
    lock.unlock();
    Leave();
    return state_->done ? 0 : kCallDidNotAnswer;
}

int CallWithinAnswerTime(std::function<void()> call) {
    return PendingCall(std::move(call)).Wait();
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
