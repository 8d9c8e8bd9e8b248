#include "probe/ReadAhead.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <limits>
#include <utility>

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
        if (next.file.IsOpen()) {
            opened = std::move(next.file);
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
    struct stat status;
    for (Listed& listed : listed_) {
        if (listed.size < 0 && !listed.lookedAt) {
            ::fstatat(folder_.Fd(), listed.name.c_str(), &status, AT_SYMLINK_NOFOLLOW);
        }
        listed.lookedAt = true;
    }
}

// Fills the entries ahead up to the depth, hinting each file as it comes
// and keeping it open for its row while the process has descriptors enough.
void ReadAhead::Fill() {
    while (count_ < kDepth) {
        if (listed_.empty()) {
            ListAhead();
        } else if (!listed_.front().lookedAt) {
            LookAtListed();
        }
        Ahead& slot = ahead_[(head_ + count_) % kDepth];
        if (!NextListedAhead(slot.name, slot.size)) {
            return;
        }
        ++count_;
        bool asked = false;
        slot.file = FileAccess::OpenAndHint(folder_.Fd(), slot.name.c_str(),
                                            HasJpegExtension(slot.name) ? kJpegSpan : kHeaderSpan,
                                            hintCalls_, asked);
        if (slot.file.Fd() >= keepBelow_) {
            slot.file = RegularFile();
        }
        hintsInMemory_ = asked ? 0 : hintsInMemory_ + 1;
        if (asked) {
            Count(&ScanCounters::filesHinted);
        }
    }
}
