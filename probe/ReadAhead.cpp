#include "probe/ReadAhead.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "probe/TextFold.h"

namespace {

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

bool ReadAhead::TellsWaits(const ScanContext& context, const StoredData::Folder& stored) {
    return !(context.memoryRule && stored.KeptInMemory());
}

ReadAhead::ReadAhead(ListedEntries& entries, const Folder& folder, const StoredData::Folder& stored,
                     const ScanContext& context, const HeaderReads& reads)
    : entries_(entries),
      folder_(folder),
      context_(context),
      reads_(reads),
      hintCalls_{stored, context.openAt, cache_},
      keepBelow_(DescriptorsToKeepBelow()) {}

void ReadAhead::Count(std::atomic<unsigned> ScanCounters::*counter) const {
    if (context_.counters != nullptr) {
        (context_.counters->*counter).fetch_add(1, std::memory_order_relaxed);
    }
}

bool ReadAhead::Next(ListedEntries::Entry& entry, RegularFile& opened) {
    opened = RegularFile();
    if (RowsWait()) {
        Fill();
    }
    if (count_ > 0) {
        Ahead& next = ahead_[head_];
        entry = ListedEntries::Entry{next.name, next.size};
        opened = TakeSlot(head_);
        if (opened.IsOpen()) {
            Count(&ScanCounters::filesHandedOver);
        }
        head_ = (head_ + 1) % kDepth;
        --count_;
        return true;
    }
    std::int64_t size = -1;
    if (NextListedAhead(current_, size)) {
        entry = ListedEntries::Entry{current_, size};
        return true;
    }
    return NextFromEntries(entry);
}

// Whether the row that ended with this call waited for the disk, or the
// hints since the last that did still find files not in memory.
bool ReadAhead::RowsWait() {
    if (context_.readAhead != ReadAheadMode::WhenRowsWait) {
        return context_.readAhead == ReadAheadMode::Always;
    }
    const unsigned waits = reads_.Waited();
    if (waits != waitsSeen_) {
        waitsSeen_ = waits;
        hintsInMemory_ = 0;
        readingAhead_ = true;
    } else if (hintsInMemory_ >= kHintsInMemoryToStop) {
        readingAhead_ = false;
    }
    return readingAhead_;
}

bool ReadAhead::NextFromEntries(ListedEntries::Entry& entry) {
    entriesDone_ = entriesDone_ || !entries_.Next(entry);
    return !entriesDone_;
}

// The next of the entries read ahead of the hints, if any are left.
bool ReadAhead::NextListedAhead(std::string& name, std::int64_t& size) {
    if (listed_.empty()) {
        return false;
    }
    name = std::move(listed_.front().name);
    size = listed_.front().size;
    listed_.pop_front();
    return true;
}

// Reads the entries ahead by up to the listing depth and looks at each file
// the listing did not look at (its entry told its type), so that the file
// system reads the records of those files now, together.
void ReadAhead::ListAhead() {
    ListedEntries::Entry found{};
    while (listed_.size() < kListingDepth && NextFromEntries(found)) {
        listed_.push_back(Listed{std::string(found.name), found.size});
    }
    LookAtListed();
}

void ReadAhead::LookAtListed() {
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
void ReadAhead::Fill() {
    if (!hintThreadTried_) {
        hintThreadTried_ = true;
        hintThread_ = HintThread::Start(folder_, hintCalls_, kDepth, keepBelow_, context_.counters);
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
void ReadAhead::HintSlot(std::size_t index) {
    Ahead& slot = ahead_[index];
    const std::int64_t span = HasJpegExtension(slot.name) ? kJpegSpan : kHeaderSpan;
    if (hintThread_) {
        hintThread_->Hint(index, slot.name, span);
        return;
    }
    bool asked = false;
    slot.file = FileAccess::OpenAndHint(folder_.Fd(), slot.name.c_str(), span, hintCalls_, asked);
    if (slot.file.Fd() >= keepBelow_) {
        slot.file = RegularFile();
    }
    CountHint(asked);
}

// The file the slot's hint opened, if it kept one.
RegularFile ReadAhead::TakeSlot(std::size_t index) {
    if (!hintThread_) {
        return std::move(ahead_[index].file);
    }
    bool asked = false;
    RegularFile file = hintThread_->Take(index, asked);
    CountHint(asked);
    return file;
}

void ReadAhead::CountHint(bool asked) {
    hintsInMemory_ = asked ? 0 : hintsInMemory_ + 1;
    if (asked) {
        Count(&ScanCounters::filesHinted);
    }
}
