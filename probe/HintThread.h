#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "posix/Folder.h"
#include "probe/FileAccess.h"
#include "probe/RegularFile.h"
#include "probe/ScanContext.h"

// A second thread for the read-ahead of a cold folder on a local disk: it
// makes the read-ahead's lookups, opens and hints (the kernel's work that
// holds a cold scan more than its reads do) while the rows are read on the
// caller's thread. Each hint is asked for by its slot among those the
// read-ahead keeps, and taken back by the row of that slot: the file the
// thread opened, the file its name led to at the hint. A slot the thread has
// not begun yet when its row comes is hinted on the caller's thread, so no
// row waits for work the thread has not begun; a row whose slot the thread
// is at hints the slots after it meanwhile. The thread's open files stay
// below keepBelow; it is started only where the descriptors its slots may
// keep, and the rows' own, are left below that, and it ends with the object
// (after the call it is in).
class HintThread {
  public:
    // A thread for slots hints, or none where too few descriptors are left
    // below keepBelow or no thread can be started: the read-ahead then hints
    // on the caller's thread. The hints open files through calls; the hints
    // it makes itself are counted in counters, when given. folder, calls and
    // counters must outlive it.
    static std::unique_ptr<HintThread> Start(const Folder& folder,
                                             const FileAccess::HintCalls& calls, std::size_t slots,
                                             long keepBelow, ScanCounters* counters);

    HintThread(const Folder& folder, const FileAccess::HintCalls& calls, std::size_t slots,
               long keepBelow, ScanCounters* counters);
    ~HintThread();
    HintThread(const HintThread&) = delete;
    HintThread& operator=(const HintThread&) = delete;

    // Has the file system look up these names, after the hints asked for.
    void LookAt(std::vector<std::string> names);

    // Asks for the file name of slot to be opened and its first span bytes
    // hinted; the slot must have been taken since it was last asked for.
    void Hint(std::size_t slot, const std::string& name, std::int64_t span);

    // The file the hint of slot opened (not open when it failed or was
    // dropped near the limit), and whether the kernel was asked to read it.
    RegularFile Take(std::size_t slot, bool& asked);

  private:
    enum class State { Free, Asked, Working, Done };
    struct Slot {
        State state = State::Free;
        std::string name;
        std::int64_t span = 0;
        RegularFile file;
        bool asked = false;
    };

    void Run();
    bool HintNextAsked(std::unique_lock<std::mutex>& lock);
    RegularFile OpenAndHint(const std::string& name, std::int64_t span, bool& asked) const;

    const Folder& folder_;
    const FileAccess::HintCalls& calls_;
    const long keepBelow_;
    ScanCounters* const counters_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Slot> slots_;
    std::deque<std::size_t> asked_;
    std::vector<std::string> lookups_;
    std::size_t lookedAt_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};
