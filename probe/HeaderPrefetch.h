#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "probe/DirectorySearch.h"

// The listed entries of a directory search, in its order, for a scan that
// reads each file when its turn comes. Once a header read has waited for
// the disk, and until a few dozen files in a row are found in memory
// already, it reads the search a few dozen entries ahead and asks the kernel, for each
// listed file among them, to start reading the bytes its row will read
// (posix_fadvise, which returns at once). Those reads then overlap, where one
// row after another would wait for each in turn. A hint only warms the page
// cache: it reads nothing itself, opens only regular files and closes them
// at once, and a hint that fails changes nothing. With the cache warm, rows
// never wait, nothing is hinted and the search is not read ahead. Nor is
// anything hinted where rows cannot tell whether they waited (the file
// system refuses a read that may not wait), or where the folder's file
// system keeps its files in memory (tmpfs, ramfs: asked once per scan).
class HeaderPrefetch {
  public:
    // When to read ahead: as rows wait, always, or never (the last two for
    // tests and benchmarks).
    enum class Mode { WhenRowsWait, Always, Never };
    static void SetModeForMeasuring(Mode mode);

    // How many files the scans of this process have asked the kernel to
    // read ahead.
    static unsigned FilesHinted();

    // Whether a folder on a file system that keeps its files in memory is
    // taken for one (true, as it is unless a test says otherwise), or read
    // as any other, to show what the scan makes of a file system that cannot
    // tell whether a read waits.
    static void SetMemoryRuleForTesting(bool applied);

    // first is the entry the search has just delivered; it comes first.
    HeaderPrefetch(DirectorySearch& search, const DirectorySearch::Entry& first);

    // The next entry with a listed name; false when the search has none
    // left (or stopped short: its Error() tells). entry.name stays valid
    // until the next call.
    bool Next(DirectorySearch::Entry& entry);

  private:
    static constexpr std::size_t kDepth = 64;

    struct Ahead {
        std::string name;
        std::int64_t size = -1;
    };

    bool RowsWait();
    bool NextListedFromSearch(DirectorySearch::Entry& entry);
    void ReadAhead();

    DirectorySearch& search_;
    DirectorySearch::Entry first_;
    bool firstPending_ = true;
    bool searchDone_ = false;
    std::array<Ahead, kDepth> ahead_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    unsigned waitsSeen_ = 0;
    int hintsInMemory_ = 0;
    bool readingAhead_ = false;
};
