/*
 * The mutex guards the name and the count, which the listing thread writes and the waiting thread
 * reads. The unanswered names never change after construction, so they are searched without the
 * lock.
 */
#include "probe/CallWatch.h"

#include <algorithm>
#include <utility>

CallWatch::CallWatch(std::vector<std::string> unanswered) : unanswered_(std::move(unanswered)) {}

void CallWatch::Calling(std::string_view name) {
    const std::lock_guard<std::mutex> lock(mutex_);
    name_.assign(name);
    ++steps_;
}

bool CallWatch::Unanswered(std::string_view name) const {
    return std::find(unanswered_.begin(), unanswered_.end(), name) != unanswered_.end();
}

CallWatch::Step CallWatch::LastStep() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return Step{steps_, name_};
}
