#include "probe/HeaderPrefetch.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "probe/FileAccess.h"
#include "probe/HeaderRead.h"
#include "probe/TextFold.h"

namespace {

HeaderPrefetch::Mode mode = HeaderPrefetch::Mode::WhenRowsWait;
bool memoryRuleApplied = true;
std::atomic<unsigned> filesHinted{0};
std::atomic<unsigned> filesHandedOver{0};

// The descriptors left to a row, above those its hints keep: its file, the
// reference it opens the file through, and a second file with its own
// reference for a JPEG walk, with some to spare.
constexpr long kDescriptorsForRows = 8;

// The reading ahead starts with a header read that waited for the disk
// and ends, while no row waits, once this many hints in a row found their
// files' first bytes in memory already.
constexpr int kHintsInMemoryToStop = 64;

// The bytes a row reads: the header, and for a JPEG name the marker walk,
// which reads in blocks of 4 KiB and mostly ends before 16 KiB.
constexpr std::int64_t kHeaderSpan = 4096;
constexpr std::int64_t kJpegSpan = 16384;

bool HasJpegExtension(std::string_view name) {
    return EndsWithFolded(name, ".JPG") || EndsWithFolded(name, ".JPEG");
}

// The lowest descriptor number a hint does not keep open: the process's
// limit of open files, less those left to the rows.
long DescriptorsToKeepBelow() {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 0;
    }
    if (limit.rlim_cur == RLIM_INFINITY) {
        return std::numeric_limits<long>::max();
    }
    return static_cast<long>(limit.rlim_cur) - kDescriptorsForRows;
}

}  // namespace

void HeaderPrefetch::SetModeForMeasuring(Mode newMode) {
    mode = newMode;
}

unsigned HeaderPrefetch::FilesHinted() {
    return filesHinted.load(std::memory_order_relaxed);
}

unsigned HeaderPrefetch::FilesHandedOver() {
    return filesHandedOver.load(std::memory_order_relaxed);
}

void HeaderPrefetch::SetMemoryRuleForTesting(bool applied) {
    memoryRuleApplied = applied;
}

// A scan of a folder kept in memory reads its headers plainly: no read there
// waits, so none is hinted.
HeaderPrefetch::HeaderPrefetch(DirectorySearch& search, const DirectorySearch::Entry& first,
                               const Folder& folder, const StoredData::Folder& stored)
    : search_(search),
      first_(first),
      folder_(folder),
      stored_(stored),
      keepBelow_(DescriptorsToKeepBelow()) {
    TellHeaderReadWaits(!(memoryRuleApplied && stored.KeptInMemory()));
}

bool HeaderPrefetch::Next(DirectorySearch::Entry& entry, RegularFile& opened) {
    opened = RegularFile();
    if (firstPending_) {
        firstPending_ = false;
        waitsSeen_ = HeaderReadsThatWaited();
        if (IsListedName(first_.name)) {
            entry = first_;
            return true;
        }
    }
    if (RowsWait()) {
        ReadAhead();
    }
    if (count_ > 0) {
        Ahead& next = ahead_[head_];
        entry = DirectorySearch::Entry{next.name, next.size};
        opened = TakeSlot(head_);
        if (opened.IsOpen()) {
            filesHandedOver.fetch_add(1, std::memory_order_relaxed);
        }
        head_ = (head_ + 1) % kDepth;
        --count_;
        return true;
    }
    std::int64_t size = -1;
    if (NextListedAhead(current_, size)) {
        entry = DirectorySearch::Entry{current_, size};
        return true;
    }
    return NextListedFromSearch(entry);
}

// Whether the row that ended with this call waited for the disk, or the
// hints since the last that did still find files not in memory.
bool HeaderPrefetch::RowsWait() {
    if (mode != Mode::WhenRowsWait) {
        return mode == Mode::Always;
    }
    const unsigned waits = HeaderReadsThatWaited();
    if (waits != waitsSeen_) {
        waitsSeen_ = waits;
        hintsInMemory_ = 0;
        readingAhead_ = true;
    } else if (hintsInMemory_ >= kHintsInMemoryToStop) {
        readingAhead_ = false;
    }
    return readingAhead_;
}

bool HeaderPrefetch::NextListedFromSearch(DirectorySearch::Entry& entry) {
    while (!searchDone_) {
        searchDone_ = !search_.Next(entry);
        if (!searchDone_ && IsListedName(entry.name)) {
            return true;
        }
    }
    return false;
}

// The next of the entries read ahead of the hints, if any are left.
bool HeaderPrefetch::NextListedAhead(std::string& name, std::int64_t& size) {
    if (listed_.empty()) {
        return false;
    }
    name = std::move(listed_.front().name);
    size = listed_.front().size;
    listed_.pop_front();
    return true;
}

// Reads the search ahead by up to the listing depth and looks at each file
// the search did not look at (its entry told its type), so that the file
// system reads the records of those files now, together.
void HeaderPrefetch::ListAhead() {
    DirectorySearch::Entry found{};
    while (listed_.size() < kListingDepth && NextListedFromSearch(found)) {
        listed_.push_back(Listed{std::string(found.name), found.size});
    }
    LookAtListed();
}

void HeaderPrefetch::LookAtListed() {
    std::vector<std::string> names;
    struct stat status;
    for (Listed& listed : listed_) {
        if (listed.size < 0 && !listed.lookedAt) {
            if (hintThread_) {
                names.push_back(listed.name);
            } else {
                ::fstatat(folder_.Fd(), listed.name.c_str(), &status, AT_SYMLINK_NOFOLLOW);
            }
        }
        listed.lookedAt = true;
    }
    if (hintThread_ && !names.empty()) {
        hintThread_->LookAt(std::move(names));
    }
}

// Fills the entries ahead up to the depth, hinting each file as it comes
// and keeping it open for its row while the process has descriptors enough.
// The first time, a thread is started to make the hints where one fits.
void HeaderPrefetch::ReadAhead() {
    if (!hintThreadTried_) {
        hintThreadTried_ = true;
        hintThread_ = HintThread::Start(folder_, stored_, kDepth, keepBelow_);
    }
    while (count_ < kDepth) {
        if (listed_.empty()) {
            ListAhead();
        } else if (!listed_.front().lookedAt) {
            LookAtListed();
        }
        const std::size_t index = (head_ + count_) % kDepth;
        if (!NextListedAhead(ahead_[index].name, ahead_[index].size)) {
            return;
        }
        ++count_;
        HintSlot(index);
    }
}

// Opens and hints the file of the slot, or has the thread do it.
void HeaderPrefetch::HintSlot(std::size_t index) {
    Ahead& slot = ahead_[index];
    const std::int64_t span = HasJpegExtension(slot.name) ? kJpegSpan : kHeaderSpan;
    if (hintThread_) {
        hintThread_->Hint(index, slot.name, span);
        return;
    }
    bool asked = false;
    slot.file = FileAccess::OpenAndHint(folder_.Fd(), slot.name.c_str(), span, stored_, asked);
    if (slot.file.Fd() >= keepBelow_) {
        slot.file = RegularFile();
    }
    CountHint(asked);
}

// The file the slot's hint opened, if it kept one.
RegularFile HeaderPrefetch::TakeSlot(std::size_t index) {
    if (!hintThread_) {
        return std::move(ahead_[index].file);
    }
    bool asked = false;
    RegularFile file = hintThread_->Take(index, asked);
    CountHint(asked);
    return file;
}

void HeaderPrefetch::CountHint(bool asked) {
    hintsInMemory_ = asked ? 0 : hintsInMemory_ + 1;
    if (asked) {
        filesHinted.fetch_add(1, std::memory_order_relaxed);
    }
}
