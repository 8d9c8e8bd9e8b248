#pragma once

#include <atomic>
#include <cstdint>

#include "probe/HeaderBuffer.h"
#include "probe/RegularFile.h"
#include "probe/ScanContext.h"

// The header reads of one scan. Each reads the first bytes of a file open
// already, which stays open, into header, up to its capacity; count stays
// at 0 and the result is -1 when the file is not open, else the result is
// the file's size as the open file reported it. A read that fails leaves
// count at 0 and sets error, when given, to the system's error number.
class HeaderReads {
  public:
    // tellWaits: whether the reads tell a read that waits for the disk from
    // one that does not: each is then first tried as a read that may not
    // wait. A file system that cannot tell (the read that may not wait is
    // refused outright) turns it off for the rest of the reads, so each
    // further read is a single plain read. Each read that waited is counted,
    // in counters too when given.
    HeaderReads(bool tellWaits, ScanCounters* counters);

    std::int64_t Read(const RegularFile& file, HeaderBuffer& header, int* error = nullptr);

    // How many of these reads so far found bytes that were not in memory
    // yet and waited for the disk.
    unsigned Waited() const { return waited_.load(std::memory_order_relaxed); }

  private:
    ssize_t ReadNotingWaits(int fd, void* into, std::size_t size);

    std::atomic<bool> tellWaits_;
    std::atomic<unsigned> waited_{0};
    ScanCounters* const counters_;
};

// One header read as above, plain: for a reader outside a scan.
std::int64_t ReadHeader(const RegularFile& file, HeaderBuffer& header, int* error = nullptr);
