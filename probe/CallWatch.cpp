#include "probe/CallWatch.h"

#include <algorithm>
#include <utility>

namespace {

thread_local CallWatch* installed = nullptr;

}  // namespace

CallWatch::CallWatch(std::vector<std::string> unanswered) : unanswered_(std::move(unanswered)) {}

CallWatch::Installed::Installed(CallWatch& watch) {
    installed = &watch;
}

CallWatch::Installed::~Installed() {
    installed = nullptr;
}

void CallWatch::Calling(std::string_view name) {
    if (installed == nullptr) {
        return;
    }
    const std::lock_guard<std::mutex> lock(installed->mutex_);
    installed->name_.assign(name);
    ++installed->steps_;
}

bool CallWatch::Unanswered(std::string_view name) {
    return installed != nullptr && !installed->unanswered_.empty() &&
           std::find(installed->unanswered_.begin(), installed->unanswered_.end(), name) !=
               installed->unanswered_.end();
}

CallWatch::Step CallWatch::LastStep() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return Step{steps_, name_};
}
