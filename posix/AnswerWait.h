#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// A call that may go to a file system that never answers (a share whose
// server stopped) runs on a thread of its own while the caller waits for it
// a fixed time. A call that has not ended by then is left where it is: the
// caller goes on, the thread keeps whatever the call captured and drops what
// it finds later.

// How long a call may take before it counts as one that did not answer.
constexpr auto kAnswerTime = std::chrono::seconds(5);

// The reason, beside the system's error numbers, that a call gives when it
// did not answer in time.
constexpr int kCallDidNotAnswer = -2;

// What PendingCall::Wait gives when its step ended before the call did and
// the call's answer time is not up yet.
constexpr int kCallStillRunning = -3;

// What a call that must not take effect late is handed: it calls it once
// its effect is made. True while its caller still waits (the wait then ends
// with the call's answer); false once the caller has given up on it, and
// then the call undoes what it did.
using AnswerClaim = std::function<bool()>;

// A call started on a thread of its own, waited for in steps: its answer
// time counts from its start, however the waits are spread. One that has
// not answered when the object goes is left to itself and counted (see
// CallsLeftUnanswered).
class PendingCall {
  public:
    explicit PendingCall(std::function<void()> call);
    explicit PendingCall(std::function<void(const AnswerClaim& claim)> call);
    ~PendingCall();
    PendingCall(const PendingCall&) = delete;
    PendingCall& operator=(const PendingCall&) = delete;

    // Waits for the call for up to step, never past its answer time,
    // running the waiting hook (see WhileWaitingForAnswer) every tenth of a
    // second meanwhile. 0 once the call has ended (or claimed its answer),
    // kCallDidNotAnswer once its answer time is up without that,
    // kCallStillRunning when step ran out first, or the system's error
    // number when no thread could be started (the call is then not made).
    int Wait(std::chrono::steady_clock::duration step) { return WaitFor(step, true); }

    // The same for the whole of the call's answer time.
    int Wait() { return Wait(kAnswerTime); }

    // The same as Wait(step) without running the waiting hook, so that
    // nothing else runs on the waiting thread meanwhile.
    int Look(std::chrono::steady_clock::duration step) { return WaitFor(step, false); }

  private:
    struct State;
    int WaitFor(std::chrono::steady_clock::duration step, bool runHook);
    void Start(std::function<void()> run);
    void Leave();

    std::shared_ptr<State> state_;
    std::thread thread_;
    int startError_ = 0;
};

// Runs call on a thread of its own and waits for it up to kAnswerTime, as
// PendingCall(call).Wait() does: 0 once the call has ended,
// kCallDidNotAnswer when it has not in that time, or the system's error
// number when no thread could be started.
int CallWithinAnswerTime(std::function<void()> call);

// What the calling thread does every tenth of a second while it waits for a
// call: the window draws itself there. Nothing until one is set, and
// nothing while another thread waits.
void WhileWaitingForAnswer(void (*waiting)());

// Counts a call that a thread of the program's own left running when it did
// not answer in time (the scan's reading threads do); it counts for as long
// as the program runs.
void CountCallLeftUnanswered();

// How many calls did not answer in time and may still be running. A program
// that ends while some are left ends at once, without waiting for them.
unsigned CallsLeftUnanswered();
