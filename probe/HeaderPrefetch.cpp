#include "probe/HeaderPrefetch.h"

#include <chrono>

#include "probe/FileAccess.h"
#include "probe/TextFold.h"

namespace {

HeaderPrefetch::Mode mode = HeaderPrefetch::Mode::WhenRowsWait;

// A row that took this long waited for the disk: from the page cache a row
// takes a few microseconds.
constexpr std::int64_t kSlowRowNanoseconds = 50'000;
// Two slow rows in a row start the reading ahead (one may be the scheduler's
// doing); this many fast rows after the last slow one end it.
constexpr int kSlowRowsToStart = 2;
constexpr int kFastRowsToStop = 256;

// The bytes a row reads: the header, and for a JPEG name the marker walk,
// which reads in blocks of 4 KiB and mostly ends before 16 KiB.
constexpr std::int64_t kHeaderSpan = 4096;
constexpr std::int64_t kJpegSpan = 16384;

bool HasJpegExtension(std::string_view name) {
    const auto endsWith = [name](std::string_view extension) {
        if (name.size() < extension.size()) {
            return false;
        }
        const std::string_view end = name.substr(name.size() - extension.size());
        for (std::size_t i = 0; i < extension.size(); ++i) {
            if (FoldByte(static_cast<unsigned char>(end[i])) != extension[i]) {
                return false;
            }
        }
        return true;
    };
    return endsWith(".JPG") || endsWith(".JPEG");
}

std::int64_t Nanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void HeaderPrefetch::SetModeForMeasuring(Mode newMode) {
    mode = newMode;
}

HeaderPrefetch::HeaderPrefetch(DirectorySearch& search, const DirectorySearch::Entry& first)
    : search_(search), first_(first) {}

bool HeaderPrefetch::Next(DirectorySearch::Entry& entry) {
    if (firstPending_) {
        firstPending_ = false;
        lastCall_ = Nanoseconds();
        if (IsListedName(first_.name)) {
            entry = first_;
            return true;
        }
    }
    if (RowsWait()) {
        ReadAhead();
    }
    if (count_ > 0) {
        const Ahead& next = ahead_[head_];
        entry = DirectorySearch::Entry{next.name, next.size};
        head_ = (head_ + 1) % kDepth;
        --count_;
        return true;
    }
    return NextListedFromSearch(entry);
}

// Times the row that ended with this call and decides whether to read ahead.
bool HeaderPrefetch::RowsWait() {
    if (mode != Mode::WhenRowsWait) {
        return mode == Mode::Always;
    }
    const std::int64_t now = Nanoseconds();
    const bool slow = now - lastCall_ > kSlowRowNanoseconds;
    lastCall_ = now;
    if (slow) {
        fastSinceSlow_ = 0;
        readingAhead_ = readingAhead_ || ++slowInARow_ >= kSlowRowsToStart;
    } else {
        slowInARow_ = 0;
        readingAhead_ = readingAhead_ && ++fastSinceSlow_ < kFastRowsToStop;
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

// Fills the entries ahead up to the depth, hinting each file as it comes.
void HeaderPrefetch::ReadAhead() {
    DirectorySearch::Entry found{};
    while (count_ < kDepth && NextListedFromSearch(found)) {
        Ahead& slot = ahead_[(head_ + count_) % kDepth];
        slot.name.assign(found.name);
        slot.size = found.size;
        ++count_;
        FileAccess::HintRegular(slot.name.c_str(),
                                HasJpegExtension(slot.name) ? kJpegSpan : kHeaderSpan);
    }
}
