#include "probe/ScanThread.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "probe/CallWatch.h"
#include "probe/DirectorySearch.h"
#include "probe/FileAccess.h"
#include "probe/HeaderPrefetch.h"
#include "probe/ListedRow.h"
#include "probe/TextFold.h"

namespace ScanThread {
namespace {

using Clock = std::chrono::steady_clock;

// How long one step may take before its file, or the listing, is taken for
// one that does not answer. A share that answers at all answers one file's
// few round trips in well under a second, even far away; five seconds is
// many times that, and still short enough that a user who waits for the
// window sees a pause rather than a hang. A file that answers each read,
// but slowly, is bounded by the same time.
constexpr auto kAnswerTime = std::chrono::seconds(5);

// How often the waiting thread takes the rows read so far and looks at the
// step in progress, and how often it lets the list keep its window drawn.
constexpr auto kLookEvery = std::chrono::milliseconds(16);
constexpr auto kResponsiveEvery = std::chrono::milliseconds(100);

// The rows held for the waiting thread before the reading thread wakes it
// to take them, which bounds what they hold.
constexpr std::size_t kMostRowsHeld = 4096;

std::atomic<unsigned> callsLeftHanging{0};

struct Row {
    std::string caption;
    std::vector<std::string> subItems;
    int error = 0;
    bool complete = false;  // a row cut short by what its reads threw is not
};

// What a reading thread hands the waiting one, under mutex. Only the rows
// of the reader numbered reader are taken; a reader left behind finds its
// number gone and stops.
struct Handoff {
    std::mutex mutex;
    std::condition_variable wake;
    unsigned reader = 0;
    bool admittedKnown = false;
    bool admitted = false;
    std::vector<Row> rows;
    bool done = false;
    int error = 0;
    std::exception_ptr failure;
};

// The listing of one scan as its readers go through it, one at a time: the
// folder through a descriptor of its own, which stays open for as long as a
// reader needs it, whatever becomes of the scan; the search; and the header
// prefetch that hands out its entries. A reader left behind in a file's
// own row leaves it as the next reader goes on with it.
struct Listing {
    explicit Listing(const Folder& scanned) : folder(scanned.Copy()) {}
    const Folder folder;
    std::optional<DirectorySearch> search;  // made by the reader that starts it
    StoredData::Folder stored;
    std::optional<HeaderPrefetch> listed;
};

// One reading thread's own: its number and its watch, the listing it goes
// through, and, for a listing it starts itself, how many listed entries to
// pass over because an earlier reader gave their rows.
struct Reader {
    Reader(unsigned number, std::shared_ptr<Listing> going, std::int32_t rowsToSkip,
           std::vector<std::string> unanswered)
        : id(number), watch(std::move(unanswered)), listing(std::move(going)), skip(rowsToSkip) {}
    const unsigned id;
    CallWatch watch;
    std::shared_ptr<Listing> listing;
    const std::int32_t skip;
};

// Collects the rows of one reader, one at a time.
class RowCollector : public ResultList {
  public:
    void Clear() override {}
    void AddRow(std::string_view caption) override {
        row = Row{std::string(caption), {}, 0, false};
        open = true;
    }
    void AddSubItem(std::string_view text) override { row.subItems.emplace_back(text); }
    void NotRead(std::string_view, int error) override { row.error = error; }
    Row row;
    bool open = false;  // a row has been begun and not handed over
};

// False once reader has been left behind.
bool HandOver(Handoff& handoff, const Reader& reader, Row&& row) {
    const std::lock_guard<std::mutex> lock(handoff.mutex);
    if (handoff.reader != reader.id) {
        return false;
    }
    handoff.rows.push_back(std::move(row));
    if (handoff.rows.size() >= kMostRowsHeld) {
        handoff.wake.notify_one();
    }
    return true;
}

void Finish(Handoff& handoff, const Reader& reader, int error, std::exception_ptr failure) {
    const std::lock_guard<std::mutex> lock(handoff.mutex);
    if (handoff.reader != reader.id) {
        return;
    }
    handoff.admittedKnown = true;
    handoff.done = true;
    handoff.error = error;
    handoff.failure = std::move(failure);
    handoff.wake.notify_one();
}

// Passes over the first reader.skip listed entries, whose rows an earlier
// reader gave; false when the search has none after them.
bool SkipRowsGiven(DirectorySearch& search, DirectorySearch::Entry& entry, std::int32_t skip) {
    for (;;) {
        if (IsListedName(entry.name)) {
            if (skip == 0) {
                return true;
            }
            --skip;
        }
        CallWatch::Calling("");
        if (!search.Next(entry)) {
            return false;
        }
    }
}

// Starts the listing of a reader that has none to go on with: false, with
// error set, when it has no entry for a row.
bool StartListing(Handoff& handoff, const Reader& reader, int& error) {
    Listing& listing = *reader.listing;
    CallWatch::Calling("");
    DirectorySearch& search = listing.search.emplace(listing.folder);
    DirectorySearch::Entry entry{};
    const bool admitted = search.Next(entry);
    if (reader.skip == 0 && admitted) {
        const std::lock_guard<std::mutex> lock(handoff.mutex);
        handoff.admittedKnown = true;
        handoff.admitted = true;
        handoff.wake.notify_one();
    }
    if (!admitted || !SkipRowsGiven(search, entry, reader.skip)) {
        error = search.Error();
        return false;
    }
    CallWatch::Calling("");
    listing.stored = StoredData::Folder(listing.folder.Fd());
    listing.listed.emplace(search, entry, listing.folder, listing.stored);
    listing.listed->ListBeforeReading();
    return true;
}

int ReadRows(Handoff& handoff, const Reader& reader, RowCollector& collector) {
    Listing& listing = *reader.listing;
    int error = 0;
    if (!listing.listed && !StartListing(handoff, reader, error)) {
        return error;
    }
    HeaderBuffer header;
    ImageFacts facts;
    RegularFile hinted;
    DirectorySearch::Entry entry{};
    while (listing.listed->Next(entry, hinted)) {
        AddListedRow(entry, std::move(hinted), listing.folder, listing.stored, collector, header,
                     facts);
        collector.row.complete = true;
        collector.open = false;
        if (!HandOver(handoff, reader, std::move(collector.row))) {
            return 0;
        }
    }
    return listing.search->Error();
}

// A row whose reads threw is handed over as far as it got, before what
// they threw.
void Read(const std::shared_ptr<Handoff>& handoff, const std::shared_ptr<Reader>& reader) {
    const CallWatch::Installed installed(reader->watch);
    RowCollector collector;
    int error = 0;
    std::exception_ptr failure;
    try {
        error = ReadRows(*handoff, *reader, collector);
    } catch (...) {
        failure = std::current_exception();
        if (collector.open) {
            HandOver(*handoff, *reader, std::move(collector.row));
        }
    }
    Finish(*handoff, *reader, error, failure);
}

// The waiting side of one scan.
class Scan {
  public:
    Scan(const Folder& folder, ResultList& list, std::int32_t& listedCount)
        : folder_(folder), list_(list), listedCount_(listedCount) {}
    Scan(const Scan&) = delete;
    Scan& operator=(const Scan&) = delete;

    // Left by what the list threw: the reader is left to end on its own.
    ~Scan() {
        if (thread_.joinable()) {
            const std::lock_guard<std::mutex> lock(handoff_->mutex);
            ++handoff_->reader;
            thread_.detach();
        }
    }

    int Run() {
        listedCount_ = 0;
        StartReader(nullptr);
        for (;;) {
            std::unique_lock<std::mutex> lock(handoff_->mutex);
            handoff_->wake.wait_for(lock, kLookEvery, [this] { return Ready(); });
            std::vector<Row> rows = std::move(handoff_->rows);
            handoff_->rows.clear();
            const bool done = handoff_->done;
            lock.unlock();
            if (!admittedSeen_ && handoff_->admittedKnown) {
                admittedSeen_ = true;
                if (!handoff_->admitted) {
                    return Ended();
                }
                list_.Clear();
            }
            Deliver(rows);
            if (done) {
                return Ended();
            }
            if (StepHasNotAnswered()) {
                if (int error = LeaveReaderBehind(); error != 0) {
                    return error;
                }
            }
            KeepResponsiveWhenDue();
        }
    }

  private:
    bool Ready() const {
        return handoff_->done || handoff_->rows.size() >= kMostRowsHeld ||
               (!admittedSeen_ && handoff_->admittedKnown);
    }

    // Starts a reader on listing, or on a listing of its own when there is
    // none to go on with.
    void StartReader(std::shared_ptr<Listing> listing) {
        if (!listing) {
            listing = std::make_shared<Listing>(folder_);
        }
        reader_ = std::make_shared<Reader>(handoff_->reader, std::move(listing), listedCount_,
                                           unanswered_);
        lastSteps_ = 0;
        lastStepSeen_ = Clock::now();
        thread_ = std::thread(Read, handoff_, reader_);
    }

    int Ended() {
        thread_.join();
        if (handoff_->failure) {
            std::rethrow_exception(handoff_->failure);
        }
        return handoff_->error;
    }

    void Deliver(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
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
    }

    bool StepHasNotAnswered() {
        const Clock::time_point now = Clock::now();
        step_ = reader_->watch.LastStep();
        if (step_.count != lastSteps_) {
            lastSteps_ = step_.count;
            lastStepSeen_ = now;
            return false;
        }
        return now - lastStepSeen_ >= kAnswerTime;
    }

    // Gives up the reader whose step has not answered: the rows it gave
    // first, then the end of the rows when it was the listing, or when the
    // reader before it was given up too and no row came between them (the
    // file system has stopped answering altogether), or else a fresh reader
    // after the file it was waiting for. When that reader was reading the
    // file's own row, the fresh one goes on with its listing; otherwise it
    // was in the middle of it, and the fresh one lists the folder again,
    // passing over the rows given.
    int LeaveReaderBehind() {
        std::vector<Row> rows;
        {
            const std::lock_guard<std::mutex> lock(handoff_->mutex);
            rows = std::move(handoff_->rows);
            handoff_->rows.clear();
            ++handoff_->reader;
        }
        thread_.detach();
        callsLeftHanging.fetch_add(1, std::memory_order_relaxed);
        Deliver(rows);
        if (!admittedSeen_ || step_.name.empty() || listedCount_ == rowsAtLastLeave_) {
            return FileAccess::kDidNotAnswer;
        }
        unanswered_.push_back(step_.name);
        if (step_.forRow) {
            RowCollector unanswered;
            AddUnansweredRow(step_.name, unanswered);
            unanswered.row.complete = true;
            Deliver({std::move(unanswered.row)});
        }
        rowsAtLastLeave_ = listedCount_;
        StartReader(step_.forRow ? reader_->listing : nullptr);
        return 0;
    }

    void KeepResponsiveWhenDue() {
        const Clock::time_point now = Clock::now();
        if (now - lastResponsive_ >= kResponsiveEvery) {
            lastResponsive_ = now;
            list_.KeepResponsive();
        }
    }

    const Folder& folder_;
    ResultList& list_;
    std::int32_t& listedCount_;
    std::shared_ptr<Handoff> handoff_ = std::make_shared<Handoff>();
    std::shared_ptr<Reader> reader_;
    std::thread thread_;
    std::vector<std::string> unanswered_;
    bool admittedSeen_ = false;
    std::int32_t rowsAtLastLeave_ = -1;
    CallWatch::Step step_;
    std::uint64_t lastSteps_ = 0;
    Clock::time_point lastStepSeen_;
    Clock::time_point lastResponsive_ = Clock::now();
};

}  // namespace

int Run(const Folder& folder, ResultList& list, std::int32_t& listedCount) {
    return Scan(folder, list, listedCount).Run();
}

unsigned CallsLeftHanging() {
    return callsLeftHanging.load(std::memory_order_relaxed);
}

}  // namespace ScanThread
