// prefetch_floor: the least I/O a scan of a folder must do, with the
// simplest one-thread prefetch in front of it, as the limit a first scan on
// a cold disk can reach on the machine at hand.
//
//   prefetch_floor FOLDER      prints how many files were listed, and a checksum
//                              of the frame sizes read (width * 65536 + height)
//
// The names are listed first (one directory pass, a stat of every entry,
// directories passed over, the extension test). Then each listed file gets
// one open, one read of 1024 bytes and a close; a file whose first bytes
// hold a JFIF or JFXX start is opened again and its markers are walked, in
// blocks of 4 KiB, up to the first start of scan. Before each file is read,
// the file 64 names further on is opened, the kernel is asked to read its
// first 16 KiB (posix_fadvise WILLNEED, which returns at once) and it is
// closed, so that up to 64 reads are on their way while the files are read
// in turn.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kAhead = 64;
constexpr off_t kHintSpan = 16384;
constexpr std::size_t kHeader = 1024;
constexpr std::size_t kBlock = 4096;

bool EndsWithFolded(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - ending.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != ending[i]) {
            return false;
        }
    }
    return true;
}

bool Listed(std::string_view name) {
    return EndsWithFolded(name, ".GIF") || EndsWithFolded(name, ".BMP") ||
           EndsWithFolded(name, ".JPG") || EndsWithFolded(name, ".JPEG");
}

std::vector<std::string> ListedNames(DIR* folder) {
    std::vector<std::string> names;
    struct stat status;
    while (const dirent* entry = ::readdir(folder)) {
        if (::fstatat(::dirfd(folder), entry->d_name, &status, 0) == 0 &&
            !S_ISDIR(status.st_mode) && Listed(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    return names;
}

void Hint(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::posix_fadvise(fd, 0, kHintSpan, POSIX_FADV_WILLNEED);
        ::close(fd);
    }
}

bool HoldsJfifStart(const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i + 11 < count; ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xD8 && bytes[i + 2] == 0xFF &&
            bytes[i + 3] == 0xE0 &&
            (std::memcmp(bytes + i + 6, "JFIF", 5) == 0 ||
             std::memcmp(bytes + i + 6, "JFXX", 5) == 0)) {
            return true;
        }
    }
    return false;
}

// Bytes of one open file, read in blocks of 4 KiB; a move within the block
// in memory reads nothing.
class BlockReader {
  public:
    explicit BlockReader(int fd) : fd_(fd) {}
    int Byte() {
        if (at_ >= count_) {
            const ssize_t got = ::pread(fd_, block_.data(), block_.size(), start_ + at_);
            start_ += at_;
            at_ = 0;
            count_ = got > 0 ? static_cast<off_t>(got) : 0;
            if (count_ == 0) {
                return -1;
            }
        }
        return block_[static_cast<std::size_t>(at_++)];
    }
    void Skip(off_t distance) { at_ += distance; }
    int Length() {
        const int high = Byte();
        const int low = Byte();
        return high < 0 || low < 0 ? -1 : high * 256 + low;
    }

  private:
    int fd_;
    std::array<unsigned char, kBlock> block_{};
    off_t start_ = 0;
    off_t at_ = 0;
    off_t count_ = 0;
};

bool SkipsSegment(int marker) {
    return marker == 0xC4 || marker == 0xCC || (marker >= 0xDA && marker <= 0xDE) ||
           (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
}

bool StartsFrame(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The walk from the start of the image to the first start of scan: the
// frame header's fields are read, every other segment passed over.
unsigned long Walk(BlockReader& in) {
    int previous = 0;
    for (int byte = in.Byte(); byte >= 0 && !(previous == 0xFF && byte == 0xD8); byte = in.Byte()) {
        previous = byte;
    }
    if (in.Byte() != 0xFF || in.Byte() != 0xE0) {
        return 0;
    }
    const int length = in.Length();
    std::array<int, 5> id{};
    for (int& c : id) {
        c = in.Byte();
    }
    if (length < 8 || id[0] != 'J' || id[1] != 'F' || id[4] != 0) {
        return 0;
    }
    in.Skip(length - 7);
    unsigned long dimensions = 0;
    for (int byte = in.Byte(); byte >= 0; byte = in.Byte()) {
        if (byte != 0xFF) {
            continue;
        }
        const int marker = in.Byte();
        if (StartsFrame(marker)) {
            const int frame = in.Length();
            in.Byte();
            dimensions += static_cast<unsigned long>(in.Length());
            dimensions += static_cast<unsigned long>(in.Length()) << 16;
            in.Skip(frame - 7);
        } else if (SkipsSegment(marker)) {
            in.Skip(in.Length() - 2);
            if (marker == 0xDA) {
                break;
            }
        }
    }
    return dimensions;
}

unsigned long ReadListed(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    std::array<unsigned char, kHeader> header{};
    const ssize_t got = ::read(fd, header.data(), header.size());
    ::close(fd);
    if (got <= 0 || !HoldsJfifStart(header.data(), static_cast<std::size_t>(got))) {
        return 0;
    }
    const int again = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (again < 0) {
        return 0;
    }
    BlockReader in(again);
    const unsigned long dimensions = Walk(in);
    ::close(again);
    return dimensions;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: prefetch_floor FOLDER\n", stderr);
        return 2;
    }
    DIR* folder = ::chdir(argv[1]) == 0 ? ::opendir(".") : nullptr;
    if (folder == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const std::vector<std::string> names = ListedNames(folder);
    ::closedir(folder);
    for (std::size_t i = 0; i < names.size() && i < kAhead; ++i) {
        Hint(names[i]);
    }
    unsigned long checksum = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i + kAhead < names.size()) {
            Hint(names[i + kAhead]);
        }
        checksum += ReadListed(names[i]);
    }
    std::printf("%zu listed, dimensions checksum %lu\n", names.size(), checksum);
    return 0;
}
