#include "probe/ScanThread.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "posix/AnswerWait.h"
#include "probe/CallWatch.h"
#include "probe/FileAccess.h"
#include "probe/HeaderRead.h"
#include "probe/ListedEntries.h"
#include "probe/ListedRow.h"

namespace ScanThread {
namespace {

using Clock = std::chrono::steady_clock;

// How long one file's row, or one step of the listing, may take before
// the file, or the listing, is taken for one that does not answer. A share
// that answers at all answers one file's few round trips in well under a
// second, even far away; five seconds is many times that, and still short
// enough that a user who waits for the window sees a pause rather than a
// hang. A file that answers each read, but slowly, is bounded by the same
// time.
constexpr auto kAnswerTime = std::chrono::seconds(5);

// How often the waiting thread looks at the rows read so far, the file
// first in line and the listing, and how often it lets the list keep its
// window drawn.
constexpr auto kLookEvery = std::chrono::milliseconds(16);
constexpr auto kResponsiveEvery = std::chrono::milliseconds(100);

// How many files are read at once: enough that a share's round trips
// overlap, few enough to stay a small part of the process's descriptors.
// Each file read holds at most its own file, the reference it was opened
// through, and the same again for its marker walk; a few more are left
// to the rest of the process.
constexpr long kMostFilesAtOnce = 32;
constexpr long kDescriptorsPerFile = 4;
constexpr long kSpareDescriptors = 8;

// How many listed names wait ahead of the files being read: the folder is
// listed well before its files are called for (on a file system that
// answers one call in a folder at a time, a file that never answers then
// holds back no more of the listing than the names beyond), and what they
// hold stays bounded.
constexpr std::size_t kListingDepth = 4096;

// How many files to read at once in a process whose lowest free
// descriptor is lowestFree.
std::size_t FilesAtOnce(int lowestFree) {
    struct rlimit limit;
    if (lowestFree < 0 || ::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 1;
    }
    if (limit.rlim_cur == RLIM_INFINITY) {
        return kMostFilesAtOnce;
    }
    const long free = static_cast<long>(limit.rlim_cur) - lowestFree - kSpareDescriptors;
    return static_cast<std::size_t>(std::clamp(free / kDescriptorsPerFile, 1L, kMostFilesAtOnce));
}

struct Row {
    std::string caption;
    std::vector<std::string> subItems;
    int error = 0;
    bool complete = false;  // a row cut short by what its reads threw is not
};

// Collects the row of one file.
class RowCollector : public ResultList {
  public:
    void Clear() override {}
    void AddRow(std::string_view caption) override {
        row = Row{std::string(caption), {}, 0, false};
        begun = true;
    }
    void AddSubItem(std::string_view text) override { row.subItems.emplace_back(text); }
    void NotRead(std::string_view, int error) override { row.error = error; }
    Row row;
    bool begun = false;
};

// One listed file, from the listing to its row.
struct Job {
    std::string name;
    std::int64_t size = -1;
    bool unanswered = false;  // did not answer an earlier listing: not called for
    Clock::time_point since;  // when its calls began
    bool done = false;
    bool abandoned = false;  // no longer waited for
    bool rowBegun = false;
    Row row;
    std::exception_ptr failure;  // what its reads threw, after the row begun
};

// One pass of a listing thread over the folder: its watch, and how many
// listed names to pass over because an earlier pass gave them.
struct ListingPass {
    ListingPass(unsigned number, std::int32_t namesToSkip, std::vector<std::string> unanswered)
        : id(number), watch(std::move(unanswered)), skip(namesToSkip) {}
    const unsigned id;
    CallWatch watch;
    const std::int32_t skip;
};

// The file a reading thread is in the calls of, if any.
struct ReaderState {
    std::shared_ptr<Job> job;
};

// What the listing thread, the reading threads and the waiting thread of
// one scan share, under mutex. Every thread holds it for as long as it
// runs, so the folder it reads through stays open until the last is done.
struct Shared {
    Shared(const Folder& scanned, const ScanContext& given)
        : folder(scanned.Copy()), context(given) {}
    std::mutex mutex;
    std::condition_variable answered;  // the waiting thread waits here
    std::condition_variable work;      // reading threads wait here
    std::condition_variable room;      // the listing waits here
    const Folder folder;
    const ScanContext context;
    HeaderReads headers{false, nullptr};  // plain reads: nothing here reads ahead
    StoredData::Folder stored;            // set before the first name is listed
    std::size_t depth = 1;                // files read at once
    unsigned listing = 0;                 // the pass whose names are taken
    bool admittedKnown = false;
    bool admitted = false;
    bool listingDone = false;
    int listingError = 0;
    std::exception_ptr listingFailure;
    std::deque<std::shared_ptr<Job>> listed;  // not yet read
    std::deque<std::shared_ptr<Job>> window;  // read or being read, in order
    bool stopped = false;
};

// Whether pass is still the one whose names are taken; false once it has
// been left behind or the scan is over.
bool Current(const Shared& shared, const ListingPass& pass) {
    return !shared.stopped && shared.listing == pass.id;
}

// False once the pass has been left behind.
bool Enqueue(Shared& shared, const ListingPass& pass, const ListedEntries::Entry& entry) {
    auto job = std::make_shared<Job>();
    job->name.assign(entry.name);
    job->size = entry.size;
    job->unanswered = pass.watch.Unanswered(entry.name);
    std::unique_lock<std::mutex> lock(shared.mutex);
    shared.room.wait(
        lock, [&] { return !Current(shared, pass) || shared.listed.size() < kListingDepth; });
    if (!Current(shared, pass)) {
        return false;
    }
    shared.listed.push_back(std::move(job));
    shared.work.notify_one();
    return true;
}

void EndListing(Shared& shared, const ListingPass& pass, int error, std::exception_ptr failure) {
    const std::lock_guard<std::mutex> lock(shared.mutex);
    if (shared.listing != pass.id) {
        return;
    }
    shared.admittedKnown = true;
    shared.listingDone = true;
    shared.listingError = error;
    shared.listingFailure = std::move(failure);
    shared.answered.notify_one();
}

// Gives the listed names to the reading threads, past the first pass.skip,
// which an earlier pass gave.
int ListNames(Shared& shared, ListingPass& pass) {
    ListedEntries entries(shared.folder, shared.context.readEntry, &pass.watch);
    const bool admitted = entries.AdmitsAny();
    if (pass.id == 1 && admitted) {
        pass.watch.Calling("");
        const StoredData::Folder stored(shared.folder.Fd());
        const std::lock_guard<std::mutex> lock(shared.mutex);
        shared.stored = stored;
        shared.admittedKnown = true;
        shared.admitted = true;
        shared.answered.notify_one();
    }
    if (!admitted) {
        return entries.Error();
    }
    ListedEntries::Entry entry{};
    for (std::int32_t skipped = 0; skipped < pass.skip; ++skipped) {
        if (!entries.Next(entry)) {
            return entries.Error();
        }
    }
    while (entries.Next(entry)) {
        if (!Enqueue(shared, pass, entry)) {
            return 0;
        }
    }
    return entries.Error();
}

// The listing thread: the folder's listed names in directory order, each a
// job for the reading threads.
void List(const std::shared_ptr<Shared>& shared, const std::shared_ptr<ListingPass>& pass) {
    int error = 0;
    std::exception_ptr failure;
    try {
        error = ListNames(*shared, *pass);
    } catch (...) {
        failure = std::current_exception();
    }
    EndListing(*shared, *pass, error, failure);
}

// The next job for a reading thread, or none once the scan is over: the
// first listed name not yet read, taken into the window once it has room.
std::shared_ptr<Job> TakeJob(Shared& shared, ReaderState& reader) {
    std::unique_lock<std::mutex> lock(shared.mutex);
    reader.job = nullptr;
    std::shared_ptr<Job> job;
    shared.work.wait(lock, [&] {
        if (shared.stopped) {
            return true;
        }
        if (shared.window.size() < shared.depth && !shared.listed.empty()) {
            job = std::move(shared.listed.front());
            shared.listed.pop_front();
            shared.window.push_back(job);
            shared.room.notify_one();
            return true;
        }
        return false;
    });
    if (shared.stopped) {
        return nullptr;
    }
    job->since = Clock::now();
    reader.job = job;
    return job;
}

void ReadJob(Shared& shared, Job& job, RowCollector& collector, HeaderBuffer& header,
             ImageFacts& facts) {
    if (job.unanswered) {
        AddUnansweredRow(job.name, collector);
    } else {
        const RowReads reads{shared.folder, shared.stored, shared.context.openAt, shared.headers};
        AddListedRow(ListedEntries::Entry{job.name, job.size}, RegularFile(), reads, collector,
                     header, facts);
    }
    collector.row.complete = true;
}

// A reading thread: one file's row after another, until the scan is over
// or the file it read was no longer waited for (another thread has taken
// its place). reader tells the waiting thread, under the lock, which file's
// calls it is in.
void Read(const std::shared_ptr<Shared>& shared, const std::shared_ptr<ReaderState>& reader) {
    HeaderBuffer header;
    ImageFacts facts;
    for (;;) {
        const std::shared_ptr<Job> job = TakeJob(*shared, *reader);
        if (!job) {
            return;
        }
        RowCollector collector;
        std::exception_ptr failure;
        try {
            ReadJob(*shared, *job, collector, header, facts);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(shared->mutex);
        if (job->abandoned) {
            return;
        }
        job->row = std::move(collector.row);
        job->rowBegun = collector.begun;
        job->failure = failure;
        job->done = true;
        reader->job = nullptr;
        if (shared->window.front() == job) {
            shared->answered.notify_one();
        }
    }
}

// The waiting side of one scan.
class Scan {
  public:
    Scan(const Folder& folder, ResultList& list, std::int32_t& listedCount,
         const ScanContext& context)
        : shared_(std::make_shared<Shared>(folder, context)),
          list_(list),
          listedCount_(listedCount) {
        shared_->depth = FilesAtOnce(shared_->folder.Fd());
    }
    Scan(const Scan&) = delete;
    Scan& operator=(const Scan&) = delete;

    // Threads idle or on their way out are joined; a thread still in a
    // call is left to end on its own.
    ~Scan() {
        bool listingDone = false;
        {
            const std::lock_guard<std::mutex> lock(shared_->mutex);
            shared_->stopped = true;
            listingDone = shared_->listingDone;
            for (Reader& reader : readers_) {
                reader.leave = reader.state->job != nullptr;
            }
            shared_->work.notify_all();
            shared_->room.notify_all();
        }
        for (Reader& reader : readers_) {
            if (reader.leave) {
                reader.thread.detach();
                CountCallLeftUnanswered();
            } else {
                reader.thread.join();
            }
        }
        if (listingThread_.joinable()) {
            if (listingDone) {
                listingThread_.join();
            } else {
                listingThread_.detach();
            }
        }
    }

    int Run() {
        listedCount_ = 0;
        StartListing();
        for (;;) {
            std::vector<std::shared_ptr<Job>> rows;
            bool admitted = false;
            {
                std::unique_lock<std::mutex> lock(shared_->mutex);
                shared_->answered.wait_for(lock, kLookEvery, [this] { return Ready(); });
                TakeDone(rows);
                admittedKnown_ = shared_->admittedKnown;
                admitted = shared_->admitted;
            }
            if (!admittedSeen_ && admittedKnown_) {
                admittedSeen_ = true;
                if (!admitted) {
                    return Ended();
                }
                list_.Clear();
                StartReaders();
            }
            if (!Deliver(rows)) {
                return Ended();
            }
            if (std::optional<int> end = LookAtWaits(); end) {
                return *end;
            }
            KeepResponsiveWhenDue();
        }
    }

  private:
    struct Reader {
        std::thread thread;
        std::shared_ptr<ReaderState> state = std::make_shared<ReaderState>();
        bool leave = false;
    };

    // Called with the lock held.
    bool Ready() const {
        return (!shared_->window.empty() && shared_->window.front()->done) ||
               (!admittedSeen_ && shared_->admittedKnown) || Finished();
    }

    // Whether every listed name has its row. Called with the lock held.
    bool Finished() const {
        return shared_->listingDone && shared_->listed.empty() && shared_->window.empty();
    }

    // Moves the rows read, from the first in line up to the first not yet
    // read, into rows. Called with the lock held.
    void TakeDone(std::vector<std::shared_ptr<Job>>& rows) {
        while (!shared_->window.empty() && shared_->window.front()->done) {
            rows.push_back(std::move(shared_->window.front()));
            shared_->window.pop_front();
        }
        if (!rows.empty()) {
            shared_->work.notify_all();
        }
        finished_ = Finished();
    }

    void StartListing() {
        unsigned id = 0;
        {
            const std::lock_guard<std::mutex> lock(shared_->mutex);
            id = ++shared_->listing;
        }
        listing_ = std::make_shared<ListingPass>(id, listedCount_, unanswered_);
        lastListingSteps_ = 0;
        listingWaitedSince_ = Clock::now();
        listingThread_ = std::thread(List, shared_, listing_);
    }

    void StartReaders() {
        for (std::size_t i = 0; i < shared_->depth; ++i) {
            StartReader();
        }
    }

    void StartReader() {
        Reader& reader = readers_.emplace_back();
        reader.thread = std::thread(Read, shared_, reader.state);
    }

    // The rows are over: what the listing threw is thrown, or its error
    // returned. The listing has ended: what it left is no longer written.
    int Ended() {
        if (shared_->listingFailure) {
            std::rethrow_exception(shared_->listingFailure);
        }
        return shared_->listingError;
    }

    // Gives the rows of jobs; throws what a file's reads threw, after the
    // row they cut short. False once every listed name has its row.
    bool Deliver(const std::vector<std::shared_ptr<Job>>& jobs) {
        for (const std::shared_ptr<Job>& job : jobs) {
            if (job->rowBegun) {
                Deliver(job->row);
            }
            if (job->failure) {
                std::rethrow_exception(job->failure);
            }
        }
        return !finished_;
    }

    void Deliver(const Row& row) {
        list_.AddRow(row.caption);
        for (const std::string& text : row.subItems) {
            list_.AddSubItem(text);
        }
        if (!row.complete) {
            return;
        }
        if (row.error != 0) {
            list_.NotRead(row.caption, row.error);
        }
        ++listedCount_;
    }

    // Looks at the file first in line and at the listing: a file that has
    // not answered in time gets its row and the scan goes on without it; a
    // listing that has not answered while the rows wait for it ends them,
    // or, when it was looking at one name, a fresh pass goes on past the
    // names given. Either ends the rows when no row came since the last
    // call that did not answer (the file system has stopped answering
    // altogether). Returns the scan's status when the rows are over.
    std::optional<int> LookAtWaits() {
        const Clock::time_point now = Clock::now();
        std::shared_ptr<Job> first;
        bool waitingForListing = false;
        {
            const std::lock_guard<std::mutex> lock(shared_->mutex);
            if (!shared_->window.empty() && !shared_->window.front()->done &&
                now - shared_->window.front()->since >= kAnswerTime) {
                first = std::move(shared_->window.front());
                shared_->window.pop_front();
                first->abandoned = true;
                LeaveReaderOf(*first);
                shared_->work.notify_all();
            }
            waitingForListing =
                !shared_->listingDone && shared_->listed.empty() && shared_->window.empty();
        }
        if (first) {
            return LeaveFileBehind(first->name);
        }
        const CallWatch::Step step = listing_->watch.LastStep();
        if (!waitingForListing || step.count != lastListingSteps_) {
            lastListingSteps_ = step.count;
            listingWaitedSince_ = now;
            return std::nullopt;
        }
        if (now - listingWaitedSince_ < kAnswerTime) {
            return std::nullopt;
        }
        return LeaveListingBehind(step.name);
    }

    // Leaves the reading thread in job's calls to end on its own. Called
    // with the lock held.
    void LeaveReaderOf(const Job& job) {
        for (auto reader = readers_.begin(); reader != readers_.end(); ++reader) {
            if (reader->state->job.get() == &job) {
                reader->thread.detach();
                readers_.erase(reader);
                CountCallLeftUnanswered();
                return;
            }
        }
    }

    // Gives the file first in line, which has not answered, its row, and
    // a fresh reading thread takes the place of the one left in its calls.
    std::optional<int> LeaveFileBehind(const std::string& name) {
        if (listedCount_ == rowsAtLastLeave_) {
            return FileAccess::kDidNotAnswer;
        }
        RowCollector unanswered;
        AddUnansweredRow(name, unanswered);
        unanswered.row.complete = true;
        Deliver(unanswered.row);
        rowsAtLastLeave_ = listedCount_;
        StartReader();
        return std::nullopt;
    }

    std::optional<int> LeaveListingBehind(const std::string& name) {
        CountCallLeftUnanswered();
        {
            const std::lock_guard<std::mutex> lock(shared_->mutex);
            ++shared_->listing;
            shared_->room.notify_all();
        }
        listingThread_.detach();
        if (!admittedSeen_ || name.empty() || listedCount_ == rowsAtLastLeave_) {
            return FileAccess::kDidNotAnswer;
        }
        unanswered_.push_back(name);
        rowsAtLastLeave_ = listedCount_;
        StartListing();
        return std::nullopt;
    }

    void KeepResponsiveWhenDue() {
        const Clock::time_point now = Clock::now();
        if (now - lastResponsive_ >= kResponsiveEvery) {
            lastResponsive_ = now;
            list_.KeepResponsive();
        }
    }

    std::shared_ptr<Shared> shared_;
    ResultList& list_;
    std::int32_t& listedCount_;
    std::shared_ptr<ListingPass> listing_;
    std::thread listingThread_;
    bool admittedKnown_ = false;
    std::deque<Reader> readers_;
    std::vector<std::string> unanswered_;
    bool admittedSeen_ = false;
    bool finished_ = false;
    std::int32_t rowsAtLastLeave_ = -1;
    std::uint64_t lastListingSteps_ = 0;
    Clock::time_point listingWaitedSince_;
    Clock::time_point lastResponsive_ = Clock::now();
};

}  // namespace

int Run(const Folder& folder, ResultList& list, std::int32_t& listedCount,
        const ScanContext& context) {
    return Scan(folder, list, listedCount, context).Run();
}

}  // namespace ScanThread
