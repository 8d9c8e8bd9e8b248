#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "posix/StoredData.h"
#include "probe/FileAccess.h"
#include "probe/HeaderRead.h"
#include "probe/HintThread.h"
#include "probe/ListedEntries.h"
#include "probe/PageCacheLook.h"
#include "probe/RegularFile.h"
#include "probe/ScanContext.h"

// The read-ahead of a scan on the caller's own thread: it hands on the
// listed entries, in their order, and decides which files to ask the kernel
// to read before their rows come. Once a header read has waited for
// the disk, and until a few dozen files in a row are found in memory
// already, it asks the kernel, for each of the next few dozen listed files,
// to start reading the bytes its row will read (posix_fadvise, which returns
// at once). Those reads then overlap, where one row after another would wait
// for each in turn. Meanwhile the entries are read a few thousand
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
// it is started the first time the scan reads ahead, and ends with it.
// With the cache warm, rows never wait, nothing is hinted and the entries
// are not read ahead. Nor is
// anything hinted where rows cannot tell whether they waited (the file
// system refuses a read that may not wait), or where the folder's file
// system keeps its files in memory (tmpfs, ramfs: asked once per scan).
// The context says when to read ahead (ScanContext::readAhead), whether the
// memory rule holds, and where the hints are counted.
class ReadAhead {
  public:
    // Whether the header reads of a scan of the folder StoredData found as
    // stored should tell a read that waits from one that does not (see
    // HeaderReads): not in a folder kept in memory, where no read waits, so
    // none is hinted (unless context sets the memory rule aside).
    static bool TellsWaits(const ScanContext& context, const StoredData::Folder& stored);

    // entries is the pass the entries are taken from, AdmitsAny already
    // asked. folder is the folder listed, which the hints resolve names
    // against; stored is what StoredData found of it, which their opens admit
    // files by; reads are the rows' header reads, whose waits start the
    // reading ahead.
    ReadAhead(ListedEntries& entries, const Folder& folder, const StoredData::Folder& stored,
              const ScanContext& context, const HeaderReads& reads);

    // The next listed entry; false when the pass has none left (or stopped
    // short: its Error() tells). entry.name stays valid until the next call.
    // opened is the file its hint opened, or one that is not open: the row
    // then opens the name itself.
    bool Next(ListedEntries::Entry& entry, RegularFile& opened);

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
    bool NextFromEntries(ListedEntries::Entry& entry);
    bool NextListedAhead(std::string& name, std::int64_t& size);
    void ListAhead();
    void LookAtListed();
    void Fill();
    void HintSlot(std::size_t index);
    RegularFile TakeSlot(std::size_t index);
    void CountHint(bool asked);

    void Count(std::atomic<unsigned> ScanCounters::*counter) const;

    ListedEntries& entries_;
    const Folder& folder_;
    const ScanContext& context_;
    const HeaderReads& reads_;
    PageCacheLook cache_;
    const FileAccess::HintCalls hintCalls_;
    long keepBelow_ = 0;
    bool entriesDone_ = false;
    std::deque<Listed> listed_;  // read from the entries, not yet hinted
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
