/*
 * Runs a worker thread that opens and hints files for numbered slots, in the order Hint asked for
 * them, and looks up queued names while no slot is asked for. Take collects a slot's file. If the
 * thread has not begun that slot, Take does the work itself. If the thread is at it, Take hints
 * other asked slots until it is done. The slots, the asked_ queue, the lookups and stopping_ are
 * shared under mutex_, which is released around each system call; changed_ wakes both sides. Start
 * is how a thread is made: it gives nullptr where the descriptors do not fit.
 */
#include "probe/HintThread.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <system_error>
#include <utility>

#include "posix/Descriptor.h"
#include "probe/FileAccess.h"

namespace {

// The lowest descriptor number free in the process, or -1.
long LowestFreeDescriptor(int anyOpen) {
    // F_DUPFD_CLOEXEC returns the lowest free number at or above 0, or -1; the duplicate lives
    // only in the temporary Descriptor.
    return Descriptor(::fcntl(anyOpen, F_DUPFD_CLOEXEC, 0)).Get();
}

}  // namespace

std::unique_ptr<HintThread> HintThread::Start(const Folder& folder,
                                              const FileAccess::HintCalls& calls, std::size_t slots,
                                              long keepBelow, ScanCounters* counters) {
    // Each slot may keep a file open, and the open under way holds two.
    const long lowestFree = LowestFreeDescriptor(folder.Fd());
    // With lowestFree 10 and 64 slots, 10 + 64 + 2 = 76, so a keepBelow of 72 refuses the thread
    // and 1016 admits it.
    if (lowestFree < 0 || lowestFree + static_cast<long>(slots) + 2 > keepBelow) {
        return nullptr;
    }
    try {
        // std::thread throws std::system_error when no thread can be started; the caller then gets
        // nullptr.
        return std::make_unique<HintThread>(folder, calls, slots, keepBelow, counters);
    } catch (const std::system_error&) {
        return nullptr;
    }
}

HintThread::HintThread(const Folder& folder, const FileAccess::HintCalls& calls, std::size_t slots,
                       long keepBelow, ScanCounters* counters)
    : folder_(folder), calls_(calls), keepBelow_(keepBelow), counters_(counters), slots_(slots) {
    // Run gets this, so the object must stay where it is while the thread lives.
    thread_ = std::thread(&HintThread::Run, this);
}

HintThread::~HintThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that Run's wait sees it. Run then returns even with slots still
        // asked. join waits out any open under way before the members go.
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void HintThread::LookAt(std::vector<std::string> names) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Names already looked at are dropped and the index restarts, so the list holds only names
        // still to look at.
        lookups_.erase(lookups_.begin(), lookups_.begin() + static_cast<long>(lookedAt_));
        lookedAt_ = 0;
        for (std::string& name : names) {
            lookups_.push_back(std::move(name));
        }
    }
    changed_.notify_all();
}

void HintThread::Hint(std::size_t slot, const std::string& name, std::int64_t span) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Slot& asked = slots_[slot];
        asked.state = State::Asked;
        asked.name = name;
        asked.span = span;
        asked_.push_back(slot);
    }
    changed_.notify_all();
}

RegularFile HintThread::Take(std::size_t slot, bool& asked) {
    std::unique_lock<std::mutex> lock(mutex_);
    Slot& taken = slots_[slot];
    // Not begun yet, so the caller does it. Free makes HintNextAsked skip this slot's stale entry
    // in asked_.
    if (taken.state == State::Asked) {
        taken.state = State::Free;
        const std::string name = std::move(taken.name);
        const std::int64_t span = taken.span;
        lock.unlock();
        return OpenAndHint(name, span, asked);
    }
    // While the thread is at this slot, the next slots asked for are hinted
    // here instead of waiting idle.
    while (taken.state == State::Working && HintNextAsked(lock)) {
    }
    // Done, set by whichever side did the slot, ends the wait.
    changed_.wait(lock, [&taken] { return taken.state != State::Working; });
    asked = taken.asked;
    taken.state = State::Free;
    return std::move(taken.file);
}

// Hints the first slot asked for and not begun, with mutex_ held by lock
// (released during the calls); false when there is none.
bool HintThread::HintNextAsked(std::unique_lock<std::mutex>& lock) {
    while (!asked_.empty()) {
        Slot& slot = slots_[asked_.front()];
        asked_.pop_front();
        // The slot was taken by Take, or was asked for again and still has a later entry.
        if (slot.state != State::Asked) {
            continue;
        }
        slot.state = State::Working;
        lock.unlock();
        bool asked = false;
        RegularFile file = OpenAndHint(slot.name, slot.span, asked);
        lock.lock();
        slot.file = std::move(file);
        slot.asked = asked;
        slot.state = State::Done;
        changed_.notify_all();
        return true;
    }
    return false;
}

RegularFile HintThread::OpenAndHint(const std::string& name, std::int64_t span, bool& asked) const {
    RegularFile file = FileAccess::OpenAndHint(folder_.Fd(), name.c_str(), span, calls_, asked);
    // A descriptor at or above keepBelow_ is given up, leaving the numbers below the limit to the
    // rows.
    return file.Fd() < keepBelow_ ? std::move(file) : RegularFile();
}

// Hints the slots in the order they were asked for, and looks up names while
// none is waiting.
void HintThread::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        changed_.wait(
            lock, [this] { return stopping_ || !asked_.empty() || lookedAt_ < lookups_.size(); });
        if (stopping_) {
            return;
        }
        // Asked slots come before lookups, since a row may soon wait on them.
        if (HintNextAsked(lock)) {
            if (counters_ != nullptr) {
                counters_->hintsOnThread.fetch_add(1, std::memory_order_relaxed);
            }
        } else if (lookedAt_ < lookups_.size()) {
            const std::string name = std::move(lookups_[lookedAt_++]);
            lock.unlock();
            struct stat status;
            ::fstatat(folder_.Fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW);
            lock.lock();
        }
    }
}
