#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "posix/StoredData.h"
#include "probe/DirectorySearch.h"
#include "probe/HintThread.h"
#include "probe/RegularFile.h"

// The listed entries of a directory search, in its order, for a scan that
// reads each file when its turn comes. Once a header read has waited for
// the disk, and until a few dozen files in a row are found in memory
// already, it asks the kernel, for each of the next few dozen listed files,
// to start reading the bytes its row will read (posix_fadvise, which returns
// at once). Those reads then overlap, where one row after another would wait
// for each in turn. Meanwhile the search is read a few thousand entries
// ahead at a time, and each file among them is looked at then: the file
// system reads its own records of those files from the disk in one go,
// instead of one record at a time behind the file reads already asked for. A hint reads nothing
// itself and opens only regular files of stored data, as a row opens them;
// the file it opened stays open, and the row reads through it when its turn
// comes instead of opening the name again: the file the name led to at the
// hint. A hint that fails keeps nothing, and its row opens the name itself.
// The hints keep at most a few dozen files open, and none once the process
// is near its limit of open files, so a row can always open what it could
// open without them. Where the descriptors they may keep fit, a thread of
// their own makes the lookups, opens and hints, which cost the processor
// more than the rows' reads do, while the rows are read (see HintThread);
// it is started the first time the scan reads ahead, and ends with it. With the cache warm, rows
// never wait, nothing is hinted and the search is not read ahead. Nor is anything hinted where rows
// cannot tell whether they waited (the file system refuses a read that may not wait), or where the
// folder's file system keeps its files in memory (tmpfs, ramfs: asked once per scan).
class HeaderPrefetch {
  public:
    // When to read ahead: as rows wait, always, or never (the last two for
    // tests and benchmarks).
    enum class Mode { WhenRowsWait, Always, Never };
    static void SetModeForMeasuring(Mode mode);

    // How many files the scans of this process have asked the kernel to
    // read ahead.
    static unsigned FilesHinted();

    // How many rows of the scans of this process read through the file
    // their hint had opened.
    static unsigned FilesHandedOver();

    // Whether a folder on a file system that keeps its files in memory is
    // taken for one (true, as it is unless a test says otherwise), or read
    // as any other, to show what the scan makes of a file system that cannot
    // tell whether a read waits.
    static void SetMemoryRuleForTesting(bool applied);

    // first is the entry the search has just delivered; it comes first.
    // folder is the folder searched, which the hints resolve names against;
    // stored is what StoredData found of it, which their opens admit files by.
    HeaderPrefetch(DirectorySearch& search, const DirectorySearch::Entry& first,
                   const Folder& folder, const StoredData::Folder& stored);

    // The next entry with a listed name; false when the search has none
    // left (or stopped short: its Error() tells). entry.name stays valid
    // until the next call. opened is the file its hint opened, or one that
    // is not open: the row then opens the name itself.
    bool Next(DirectorySearch::Entry& entry, RegularFile& opened);

  private:
    static constexpr std::size_t kDepth = 64;
    static constexpr std::size_t kListingDepth = 4096;

    struct Listed {
        std::string name;
        std::int64_t size = -1;
        bool lookedAt = false;
    };

    struct Ahead {
        std::string name;
        std::int64_t size = -1;
        RegularFile file;
    };

    bool RowsWait();
    bool NextListedFromSearch(DirectorySearch::Entry& entry);
    bool NextListedAhead(std::string& name, std::int64_t& size);
    void ListAhead();
    void LookAtListed();
    void ReadAhead();
    void HintSlot(std::size_t index);
    RegularFile TakeSlot(std::size_t index);
    void CountHint(bool asked);

    DirectorySearch& search_;
    DirectorySearch::Entry first_;
    const Folder& folder_;
    const StoredData::Folder& stored_;
    long keepBelow_ = 0;
    bool firstPending_ = true;
    bool searchDone_ = false;
    std::deque<Listed> listed_;  // read from the search, not yet hinted
    std::string current_;        // the name of a row taken from listed_
    std::array<Ahead, kDepth> ahead_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    unsigned waitsSeen_ = 0;
    int hintsInMemory_ = 0;
    bool readingAhead_ = false;
    bool hintThreadTried_ = false;
    std::unique_ptr<HintThread> hintThread_;  // hints on a thread, where started
};
