#include "probe/ScanPipeline.h"

#include <sys/resource.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <utility>

#include "probe/CallPool.h"
#include "probe/DirectorySearch.h"
#include "probe/FileAccess.h"
#include "probe/HeaderPrefetch.h"
#include "posix/StoredData.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long the scan waits for a file's reads, or for the listing's next
// entry. A share that works answers one small call within milliseconds, and
// within a second or two while it reconnects or wakes a sleeping disk; a
// file's whole row (an open, a header read and a short marker walk) takes a
// few such calls. Five seconds is well past all of that, and still short
// enough that a scan of a folder on a share that stopped answering ends
// within seconds, before anyone takes the program for hung.
constexpr auto kAnswerTime = std::chrono::seconds(5);

// How often the scan's thread hands over to keepResponsive: the window
// then draws itself often enough never to look frozen.
constexpr auto kResponsiveEvery = std::chrono::milliseconds(40);

// How many files are read at once: enough to keep a share's round trips
// overlapping, few enough to stay a small part of the process's descriptors.
constexpr std::size_t kMostFilesAtOnce = 32;

// The descriptors a file's row holds at most: its file and the reference
// it was opened through, and the same again for its marker walk.
constexpr long kDescriptorsPerFile = 4;
constexpr long kSpareDescriptors = 8;

// How many files to read at once in a process whose lowest free descriptor
// is lowestFree: one at a time while a test's open call is in place.
std::size_t FilesAtOnce(int lowestFree) {
    struct rlimit limit;
    if (FileAccess::OpensThroughTestSeam() || lowestFree < 0 ||
        ::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 1;
    }
    if (limit.rlim_cur == RLIM_INFINITY) {
        return kMostFilesAtOnce;
    }
    const long free = static_cast<long>(limit.rlim_cur) - lowestFree - kSpareDescriptors;
    return static_cast<std::size_t>(
        std::clamp(free / kDescriptorsPerFile, 1L, static_cast<long>(kMostFilesAtOnce)));
}

}  // namespace

struct ScanPipeline::Job {
    std::string name;
    std::int64_t size = -1;
    RegularFile hinted;  // taken by the thread that reads the file
    bool started = false;
    Clock::time_point since;  // when its reads started
    bool done = false;
    bool abandoned = false;  // no longer waited for: nothing more is to start
    RowRead read;
    std::exception_ptr failure;
};

// What the scan's thread and the threads that read for it share, under
// mutex. Each thread holds it for as long as it runs, so what it reads
// through stays open until the last one is done with it.
struct ScanPipeline::Shared {
    std::mutex mutex;
    std::condition_variable answered;  // the scan's thread waits here
    std::condition_variable roomMade;  // the listing waits here
    Folder folder;                     // a copy of the scan's own
    StoredData::Folder stored;         // set before the first entry is listed
    std::deque<std::shared_ptr<Job>> listed;
    std::size_t room = 1;  // how many listed entries may wait
    bool admittedKnown = false;
    bool admitted = false;
    bool listingDone = false;
    int listingError = 0;
    std::exception_ptr listingFailure;
    Clock::time_point listingSince;  // when the listing last went on
    Clock::time_point lastAnswer;    // when any call last answered
    bool stopped = false;            // the scan is over
    int running = 0;                 // tasks handed out and not finished
};

// The listing's part, on its own thread: the entries in directory order,
// each with the file its hint opened, put into shared.listed while there
// is room.
void ScanPipeline::ListEntries(Shared& shared) {
    DirectorySearch search(shared.folder);
    DirectorySearch::Entry entry{};
    const bool admitted = search.Next(entry);
    const StoredData::Folder stored =
        admitted ? StoredData::Folder(shared.folder.Fd()) : StoredData::Folder();
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        shared.stored = stored;
        shared.admittedKnown = true;
        shared.admitted = admitted;
        shared.listingError = search.Error();
        shared.lastAnswer = shared.listingSince = Clock::now();
    }
    shared.answered.notify_one();
    if (!admitted) {
        return;
    }
    HeaderPrefetch ahead(search, entry, shared.folder, stored);
    RegularFile hinted;
    while (ahead.Next(entry, hinted)) {
        auto job = std::make_shared<Job>();
        job->name = std::string(entry.name);
        job->size = entry.size;
        job->hinted = std::move(hinted);
        std::unique_lock<std::mutex> lock(shared.mutex);
        shared.listed.push_back(std::move(job));
        shared.lastAnswer = Clock::now();
        shared.answered.notify_one();
        shared.roomMade.wait(
            lock, [&shared] { return shared.stopped || shared.listed.size() < shared.room; });
        if (shared.stopped) {
            return;
        }
        shared.listingSince = Clock::now();
    }
    const std::lock_guard<std::mutex> lock(shared.mutex);
    shared.listingError = search.Error();
}

ScanPipeline::ScanPipeline(const Folder& folder, std::function<void()> keepResponsive)
    : shared_(std::make_shared<Shared>()),
      keepResponsive_(std::move(keepResponsive)),
      lastResponsive_(Clock::now()) {
    shared_->folder = folder.Copy();
    depth_ = FilesAtOnce(shared_->folder.Fd());
    shared_->room = depth_;
    shared_->lastAnswer = shared_->listingSince = Clock::now();
    shared_->running = 1;
    CallPool::Run([shared = shared_] {
        std::exception_ptr failure;
        try {
            ListEntries(*shared);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(shared->mutex);
        shared->listingFailure = failure;
        shared->admittedKnown = true;
        shared->listingDone = true;
        shared->lastAnswer = Clock::now();
        --shared->running;
        shared->answered.notify_one();
    });
}

ScanPipeline::~ScanPipeline() {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stopped = true;
    for (const std::shared_ptr<Job>& job : jobs_) {
        job->abandoned = true;
    }
    shared_->listed.clear();
    if (shared_->running == 0) {
        shared_->folder = Folder();
    }
    shared_->roomMade.notify_one();
}

bool ScanPipeline::Admitted() {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    while (!shared_->admittedKnown) {
        const Clock::time_point deadline = shared_->listingSince + kAnswerTime;
        if (Clock::now() >= deadline) {
            error_ = FileAccess::kDidNotAnswer;
            return false;
        }
        WaitUntil(lock, deadline);
    }
    if (!shared_->admitted && shared_->listingFailure) {
        std::rethrow_exception(std::exchange(shared_->listingFailure, nullptr));
    }
    return shared_->admitted;
}

// Hands the next listed entries to threads while fewer than the depth are
// being read. Called with the lock held.
void ScanPipeline::Dispatch() {
    while (jobs_.size() < depth_ && !shared_->listed.empty()) {
        std::shared_ptr<Job> job = std::move(shared_->listed.front());
        shared_->listed.pop_front();
        shared_->roomMade.notify_one();
        ++shared_->running;
        jobs_.push_back(job);
        CallPool::Run([shared = shared_, job] {
            RegularFile hinted;
            {
                const std::lock_guard<std::mutex> lock(shared->mutex);
                if (job->abandoned) {
                    --shared->running;
                    return;
                }
                job->started = true;
                job->since = Clock::now();
                hinted = std::move(job->hinted);
            }
            RowRead read;
            std::exception_ptr failure;
            try {
                read = ReadRow(shared->folder.Fd(), shared->stored, job->name, job->size,
                               std::move(hinted));
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard<std::mutex> lock(shared->mutex);
            job->read = std::move(read);
            job->failure = failure;
            job->done = true;
            shared->lastAnswer = Clock::now();
            --shared->running;
            shared->answered.notify_one();
        });
    }
}

bool ScanPipeline::Next(Row& row) {
    KeepResponsiveWhenDue();
    std::unique_lock<std::mutex> lock(shared_->mutex);
    for (;;) {
        Dispatch();
        Clock::time_point deadline;
        if (!jobs_.empty()) {
            Job& job = *jobs_.front();
            deadline = (job.started ? job.since : shared_->lastAnswer) + kAnswerTime;
            if (job.done || Clock::now() >= deadline) {
                row.name = std::move(job.name);
                row.read = job.done ? std::move(job.read) : UnansweredRow(job.size);
                row.failure = job.failure;
                job.abandoned = true;
                jobs_.pop_front();
                return true;
            }
        } else if (shared_->listingDone) {
            if (shared_->listingFailure) {
                std::rethrow_exception(std::exchange(shared_->listingFailure, nullptr));
            }
            return false;
        } else {
            deadline = shared_->listingSince + kAnswerTime;
            if (Clock::now() >= deadline) {
                error_ = FileAccess::kDidNotAnswer;
                return false;
            }
        }
        WaitUntil(lock, deadline);
    }
}

int ScanPipeline::Error() const {
    if (error_ != 0) {
        return error_;
    }
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->listingError;
}

// Waits for a change until deadline, handing over to keepResponsive
// between short waits.
void ScanPipeline::WaitUntil(std::unique_lock<std::mutex>& lock, Clock::time_point deadline) {
    shared_->answered.wait_until(lock, std::min(deadline, Clock::now() + kResponsiveEvery));
    lock.unlock();
    KeepResponsiveWhenDue();
    lock.lock();
}

void ScanPipeline::KeepResponsiveWhenDue() {
    const Clock::time_point now = Clock::now();
    if (keepResponsive_ && now - lastResponsive_ >= kResponsiveEvery) {
        lastResponsive_ = now;
        keepResponsive_();
    }
}
