#pragma once

#include <atomic>

#include "posix/Folder.h"
#include "posix/RegularFileOpen.h"

// What a scan counts as it goes, for the tests and benchmarks that look at
// how it read: header reads that waited for the disk, files whose first
// bytes it asked the kernel to read ahead, and rows read through the file
// their hint had opened.
struct ScanCounters {
    std::atomic<unsigned> headerReadsThatWaited{0};
    std::atomic<unsigned> filesHinted{0};
    std::atomic<unsigned> filesHandedOver{0};
    // Hints the read-ahead's thread made, not the rows' own thread.
    std::atomic<unsigned> hintsOnThread{0};
};

// When a scan on the caller's own thread reads ahead (see ReadAhead.h): as
// rows wait, which is what the programs do, always, or never.
enum class ReadAheadMode { WhenRowsWait, Always, Never };

// Everything a scan takes from outside besides its folder and its list:
// the file-system calls it makes, the policy it follows, and where it counts
// what it did. A scan holds nothing else between one call of ScanFolder and
// the next. A context made by default is the one the window and the command
// line scan with; a test or a benchmark hands one of its own.
struct ScanContext {
    // The call that reads a folder's next raw entry: a test's makes the
    // entries stop short with an error partway through.
    FolderListing::ReadFunction readEntry = ::readdir;

    // The call that resolves a listed name against its folder: a test's
    // makes a file unreadable although the test runs as root, or swaps a
    // file between the listing and the read.
    RegularFileOpen::OpenAtFunction openAt = RegularFileOpen::SystemOpenAt;

    ReadAheadMode readAhead = ReadAheadMode::WhenRowsWait;

    // Whether a folder on a file system that keeps its files in memory is
    // taken for one (nothing read there waits, so nothing is read ahead),
    // or read as any other, to show what the scan makes of a file system
    // that cannot tell whether a read waits.
    bool memoryRule = true;

    // Where the scan counts, when given; it must outlive the scan. Only a
    // scan on the caller's own thread counts.
    ScanCounters* counters = nullptr;
};
