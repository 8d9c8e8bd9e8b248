#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "posix/Descriptor.h"
#include "probe/ByteSource.h"

// A file held in memory, read as the JPEG probe reads one from disk: runs of
// stored bytes at their offsets and zero bytes between them (as a sparse
// file's holes read), up to the file's size. The one in-memory byte reader
// of the tests and the fuzz targets; header-only, since the fuzz build has
// no test library.
class MemoryFile {
  public:
    // What a reader delivered: the calls, the bytes in all, and the lowest
    // offset asked for. A reader delivers no byte past budget (the byte
    // source then meets its end) and marks the overrun instead.
    struct Counts {
        int calls = 0;
        std::int64_t bytes = 0;
        std::int64_t lowestOffset = std::numeric_limits<std::int64_t>::max();
        std::int64_t budget = std::numeric_limits<std::int64_t>::max();
        bool overrun = false;
    };

    MemoryFile() = default;
    // A file of exactly these bytes, without holes.
    MemoryFile(const unsigned char* data, std::size_t size) { Store(0, data, size); }

    // Stores size bytes at offset, which lies at or after the end of the
    // bytes stored so far, and grows the file to hold them.
    MemoryFile& Store(std::int64_t offset, const unsigned char* data, std::size_t size) {
        if (size > 0) {
            runs_.push_back({offset, std::vector<unsigned char>(data, data + size)});
        }
        size_ = std::max(size_, offset + static_cast<std::int64_t>(size));
        return *this;
    }

    // Grows the file to size; what lies past the last stored byte is a hole.
    MemoryFile& Extend(std::int64_t size) {
        size_ = std::max(size_, size);
        return *this;
    }

    std::int64_t Size() const { return size_; }

    // The bytes of every block of blockSize that holds a stored byte: what a
    // file system with blocks of that size allocates for the file.
    std::int64_t BlockBytes(std::int64_t blockSize) const {
        std::int64_t blocks = 0;
        std::int64_t lastCounted = -1;
        for (const Run& run : runs_) {
            const std::int64_t first = std::max(run.offset / blockSize, lastCounted + 1);
            const std::int64_t last = (run.End() - 1) / blockSize;
            blocks += std::max<std::int64_t>(0, last - first + 1);
            lastCounted = std::max(lastCounted, last);
        }
        return blocks * blockSize;
    }

    // Up to min(wanted, chunk) bytes at offset, as pread delivers them: none
    // at or past the end. Each call is counted in counts, if given. The
    // reader and the finder refer to this file, which must outlive them.
    ByteSource::BlockReader Reader(
        Counts* counts = nullptr,
        std::size_t chunk = std::numeric_limits<std::size_t>::max()) const {
        return [this, counts, chunk](unsigned char* into, std::size_t wanted, std::int64_t offset) {
            std::size_t count = 0;
            if (offset >= 0 && offset < size_) {
                count = std::min({wanted, chunk, static_cast<std::size_t>(size_ - offset)});
            }
            if (counts != nullptr) {
                ++counts->calls;
                counts->lowestOffset = std::min(counts->lowestOffset, offset);
                if (static_cast<std::int64_t>(count) > counts->budget - counts->bytes) {
                    counts->overrun = true;
                    return std::size_t{0};
                }
                counts->bytes += static_cast<std::int64_t>(count);
            }
            Copy(into, count, offset);
            return count;
        };
    }

    // Where stored bytes begin again at or after offset, as SEEK_DATA finds
    // them (but to the byte): offset itself inside a run, the next run's
    // start in a hole, the end of the file past the last run.
    ByteSource::DataFinder Finder() const {
        return [this](std::int64_t offset) {
            const auto run = RunEndingAfter(offset);
            if (run == runs_.end()) {
                return size_;
            }
            return std::max(offset, run->offset);
        };
    }

    // Writes the file to path, created or emptied: each block of blockSize
    // that holds a stored byte is written whole, the others are left
    // unwritten (holes, where the file system keeps them). False when a step
    // fails, as where the file system refuses the size.
    bool WriteTo(const std::string& path, std::int64_t blockSize = 4096) const {
        const Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (!file.IsOpen()) {
            return false;
        }
        std::vector<unsigned char> block(static_cast<std::size_t>(blockSize));
        bool written = true;
        for (std::int64_t at = Finder()(0); written && at < size_; at = Finder()(at)) {
            at -= at % blockSize;
            const std::size_t count = Reader()(block.data(), block.size(), at);
            written = ::pwrite(file.Get(), block.data(), count, at) == static_cast<ssize_t>(count);
            at += blockSize;
        }
        return written && ::ftruncate(file.Get(), size_) == 0;
    }

  private:
    struct Run {
        std::int64_t offset;
        std::vector<unsigned char> bytes;
        std::int64_t End() const { return offset + static_cast<std::int64_t>(bytes.size()); }
    };

    // The first run that ends after offset.
    std::vector<Run>::const_iterator RunEndingAfter(std::int64_t offset) const {
        return std::upper_bound(runs_.begin(), runs_.end(), offset,
                                [](std::int64_t at, const Run& run) { return at < run.End(); });
    }

    void Copy(unsigned char* into, std::size_t count, std::int64_t offset) const {
        std::memset(into, 0, count);
        const std::int64_t end = offset + static_cast<std::int64_t>(count);
        for (auto run = RunEndingAfter(offset); run != runs_.end() && run->offset < end; ++run) {
            const std::int64_t from = std::max(offset, run->offset);
            const std::int64_t to = std::min(end, run->End());
            std::memcpy(into + (from - offset), run->bytes.data() + (from - run->offset),
                        static_cast<std::size_t>(to - from));
        }
    }

    std::vector<Run> runs_;
    std::int64_t size_ = 0;
};
