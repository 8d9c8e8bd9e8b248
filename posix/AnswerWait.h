#pragma once

#include <chrono>
#include <functional>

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

// Runs call on a thread of its own and waits for it up to kAnswerTime,
// running the waiting hook (see WhileWaitingForAnswer) every tenth of a
// second meanwhile. Returns 0 once the call has ended, kCallDidNotAnswer
// when it has not in that time, or the system's error number when no thread
// could be started (the call is then not made).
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
