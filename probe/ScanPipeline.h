#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "posix/Folder.h"
#include "probe/RowRead.h"

// The rows of one scan, read on the threads of CallPool while the scan's
// own thread waits for each of them for a bounded time: the folder's
// listing on one thread, and the listed files on others, several at once,
// each file's open, header read and probes on one. Rows come out in
// directory order all the same, and only a few dozen are read ahead.
//
// A file whose reads have not answered within the answer time gives the
// row of a file of which no byte was read, with the reason
// FileAccess::kDidNotAnswer, and the scan goes on with the next; a listing
// that has not answered within it ends the rows, and Error() says so. A call
// left hanging keeps its thread and what it reads through (a copy of the
// folder's descriptor among them), never the scan.
class ScanPipeline {
  public:
    struct Row {
        std::string name;
        RowRead read;
        // What the file's reads threw, to be thrown again on the scan's
        // thread; read is then empty.
        std::exception_ptr failure;
    };

    // Starts listing folder. keepResponsive is called on the scan's thread
    // between rows and while it waits, at least every few tens of
    // milliseconds; it must not start another scan.
    ScanPipeline(const Folder& folder, std::function<void()> keepResponsive);
    // Never waits: what is still running finishes on its own thread.
    ~ScanPipeline();
    ScanPipeline(const ScanPipeline&) = delete;
    ScanPipeline& operator=(const ScanPipeline&) = delete;

    // Waits for the listing's first entry: false when the folder admits
    // none, could not be read or did not answer (Error() tells).
    bool Admitted();

    // The next row, in directory order; false when the listing has none
    // left. Throws what the listing threw.
    bool Next(Row& row);

    // 0, the system's error number from listing the folder, or
    // FileAccess::kDidNotAnswer.
    int Error() const;

  private:
    struct Shared;
    struct Job;

    using Clock = std::chrono::steady_clock;

    static void ListEntries(Shared& shared);
    void Dispatch();
    void WaitUntil(std::unique_lock<std::mutex>& lock, Clock::time_point deadline);
    void KeepResponsiveWhenDue();

    std::shared_ptr<Shared> shared_;
    std::deque<std::shared_ptr<Job>> jobs_;  // in directory order
    std::size_t depth_ = 1;
    std::function<void()> keepResponsive_;
    Clock::time_point lastResponsive_;
    int error_ = 0;
};
