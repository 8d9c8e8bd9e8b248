#pragma once

#include <atomic>

// Whether a file's first byte is in memory, for one scan's read-ahead. The
// kernel is asked where it can tell without reading; where it cannot (an
// older kernel, or a call refused), from then on a read of one byte that
// may not wait tells, which starts reading the file itself when the byte is
// not in memory, and its byte is dropped. A kernel that lacks the call is
// found out once per scan. The read-ahead's hint thread and the rows'
// thread may both look at once.
class PageCacheLook {
  public:
    bool FirstByteInMemory(int fd);

  private:
    std::atomic<bool> cacheStatWorks_{true};
};
