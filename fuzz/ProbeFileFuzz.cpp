// The whole per-file step of a scan over a real file: the header read, the
// probes in order (the JPEG probe opens the file again by name), and the
// scan of a folder holding just that file. The outcome must equal what the
// probes give over the same bytes in memory, and no descriptor may be left
// open.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "probe/ByteSource.h"
#include "probe/HeaderRead.h"
#include "probe/JpegWalk.h"
#include "probe/ProbeBmp.h"
#include "probe/ProbeGif.h"
#include "probe/ProbeJpeg.h"
#include "probe/RowTexts.h"
#include "probe/Scan.h"
#include "tests/support/MemoryFile.h"

namespace {

constexpr char kName[] = "f.jpg";
std::string folder;

void RemoveFolder() {
    ::unlink((folder + "/" + kName).c_str());
    ::rmdir(folder.c_str());
}

// A private folder of its own, made the working directory, so the file the
// probes open by name is the one this run writes.
void EnterPrivateFolder() {
    const char* base = std::getenv("TMPDIR");
    if (base == nullptr) {
        base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    }
    std::string pattern = std::string(base) + "/morelle-fuzz-XXXXXX";
    Require(::mkdtemp(pattern.data()) != nullptr, "a private folder can be made");
    folder = pattern;
    Require(::chdir(folder.c_str()) == 0, "the private folder can be entered");
    std::atexit(RemoveFolder);
}

void WriteFile(const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(kName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(fd >= 0, "the input file can be written");
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        Require(wrote > 0, "the input file can be written");
        done += static_cast<std::size_t>(wrote);
    }
    ::close(fd);
}

// The lowest free descriptor: it moves if a probe leaves one open.
int LowestFreeDescriptor() {
    const int fd = ::dup(STDIN_FILENO);
    ::close(fd);
    return fd;
}

ImageFacts ProbeInMemory(const std::uint8_t* data, std::size_t size) {
    const HeaderBuffer header = HeaderFrom(data, size, Filler::Zeros);
    ImageFacts facts;
    ProbeBmp(header, facts);
    if (facts.kind == ImageKind::None) {
        ProbeGif(header, facts);
    }
    if (facts.kind == ImageKind::None && HoldsJfifStart(header)) {
        const MemoryFile file(data, size);
        ByteSource in(file.Reader());
        const JpegWalkResult walked = WalkJpeg(in);
        facts.width = walked.width;
        facts.height = walked.height;
        facts.detail = walked.detail;
    }
    return facts;
}

class Rows : public ResultList {
  public:
    void Clear() override { rows.clear(); }
    void AddRow(std::string_view caption) override { rows.push_back({std::string(caption)}); }
    void AddSubItem(int row, std::string_view text) override {
        Require(row >= 0 && row < static_cast<int>(rows.size()), "subitems go to an existing row");
        rows[row].emplace_back(text);
    }
    std::vector<std::vector<std::string>> rows;
};

void CheckScan(std::int64_t size, const ImageFacts& facts) {
    Rows list;
    std::int32_t listedCount = -1;
    Require(ScanWorkingDirectory(list, listedCount) == 0, "the private folder can be scanned");
    Require(listedCount == 1 && list.rows.size() == 1, "the scan lists the one file once");
    const std::array<std::string, 4> texts = SubItemTexts(size, facts);
    const std::vector<std::string> expected{kName, texts[0], texts[1], texts[2], texts[3]};
    Require(list.rows[0] == expected, "the scan's row is the per-file step's row");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterPrivateFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int freeBefore = LowestFreeDescriptor();
    WriteFile(data, size);

    HeaderBuffer header;
    const std::int64_t fileSize = ReadHeader(kName, header);
    Require(fileSize == static_cast<std::int64_t>(size), "the header read reports the true size");
    Require(header.count == static_cast<int>(std::min<std::size_t>(size, HeaderBuffer::kCapacity)),
            "the header read delivers min(size, 1024) bytes");
    Require(header.count == 0 || std::memcmp(header.bytes.data(), data, header.count) == 0,
            "the header holds the file's first bytes");

    ImageFacts facts;
    ProbeFile(kName, header, facts);
    Require(SameFacts(facts, ProbeInMemory(data, size)),
            "the probes over the file agree with the probes over its bytes");
    Require(facts.detail.size() <= kDetailLimit, "detail fits 255 bytes");

    CheckScan(fileSize, facts);
    Require(LowestFreeDescriptor() == freeBefore, "no descriptor is left open");
    return 0;
}
