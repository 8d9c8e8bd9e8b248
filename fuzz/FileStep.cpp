#include "fuzz/FileStep.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "posix/Descriptor.h"
#include "probe/FileAccess.h"
#include "probe/HeaderRead.h"
#include "probe/JpegWalk.h"
#include "probe/RowTexts.h"
#include "probe/Scan.h"
#include "tests/support/FactsInMemory.h"
#include "tests/support/RowRecorder.h"

namespace {

constexpr char kName[] = "f.jpg";
// The walk's work per file: every stored block of a file system's size may
// be read a few times (a block read starts anywhere, a short length steps
// back over a block's start, a move lands in the hole after it), and a
// constant covers the blocks around the start.
constexpr std::int64_t kBlockSize = 4096;
constexpr std::int64_t kWorkPerStoredByte = 4;
constexpr std::int64_t kWorkConstant = 64 * 1024;

std::string folder;
Folder privateFolder;

void RemoveFolder() {
    ::unlink((folder + "/" + kName).c_str());
    ::rmdir(folder.c_str());
}

// The lowest free descriptor: it moves if a probe leaves one open.
int LowestFreeDescriptor() {
    return Descriptor(::dup(STDIN_FILENO)).Get();
}

HeaderBuffer HeaderFromFile(const MemoryFile& file) {
    HeaderBuffer header;
    const std::size_t got = file.Reader()(header.bytes.data(), header.bytes.size(), 0);
    header.count = static_cast<int>(got);
    return header;
}

// The marker walk over the file in memory, hole finder and all, under a
// budget of bytes read.
JpegWalkResult WalkInMemory(const MemoryFile& file) {
    MemoryFile::Counts counts;
    counts.budget = kWorkPerStoredByte * file.BlockBytes(kBlockSize) + kWorkConstant;
    ByteSource in(file.Reader(&counts), file.Finder());
    const JpegWalkResult walked = WalkJpeg(in);
    Require(!counts.overrun, "the walk reads at most 4 times the file's stored blocks plus 64 KiB");
    return walked;
}

ImageFacts ProbeInMemory(const MemoryFile& file) {
    return FactsInMemory(HeaderFromFile(file), [&file] { return WalkInMemory(file); });
}

// The header read and the probes over the file written from file, opened
// once as a row opens it; the file is closed again on return.
void ProbeOpenFile(const MemoryFile& file, ImageFacts& facts) {
    const RegularFile opened = FileAccess::OpenRegular(privateFolder.Fd(), kName);
    HeaderBuffer header;
    Require(ReadHeader(opened, header) == file.Size(), "the header read reports the true size");
    const HeaderBuffer stored = HeaderFromFile(file);
    Require(header.count == stored.count, "the header read delivers min(size, 1024) bytes");
    Require(
        std::equal(stored.bytes.begin(), stored.bytes.begin() + stored.count, header.bytes.begin()),
        "the header holds the file's first bytes");
    Require(ProbeFile(header, facts, opened) == 0, "the probes read the file through");
    Require(facts.detail.size() <= kDetailLimit, "detail fits 255 bytes");
}

void CheckScan(std::int64_t size, const ImageFacts& facts) {
    RowRecorder list;
    Require(ScanFolder(privateFolder, list, list.listedCount) == 0,
            "the private folder can be scanned");
    Require(list.faults.empty(), "the scan keeps the rows' contract");
    Require(list.listedCount == 1 && list.rows.size() == 1, "the scan lists the one file once");
    const std::array<std::string, 4> texts = SubItemTexts(size, facts);
    const std::vector<std::string> expected{kName, texts[0], texts[1], texts[2], texts[3]};
    Require(list.rows[0] == expected, "the scan's row is the per-file step's row");
}

}  // namespace

const char* MakePrivateFolder() {
    const char* base = std::getenv("TMPDIR");
    if (base == nullptr) {
        base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    }
    std::string pattern = std::string(base) + "/morelle-fuzz-XXXXXX";
    Require(::mkdtemp(pattern.data()) != nullptr, "a private folder can be made");
    folder = pattern;
    privateFolder = Folder::Enter(folder.c_str());
    Require(privateFolder.IsOpen(), "the private folder can be entered");
    std::atexit(RemoveFolder);
    return folder.c_str();
}

void CheckFileStep(const MemoryFile& file) {
    // The walk in memory first: where it reads far more than the file
    // stores, the same walk over the file on disk would take hours.
    const ImageFacts expected = ProbeInMemory(file);
    const int freeBefore = LowestFreeDescriptor();
    Require(file.WriteTo(folder + "/" + kName, kBlockSize), "the input file can be written");

    ImageFacts facts;
    ProbeOpenFile(file, facts);
    Require(SameFacts(facts, expected),
            "the probes over the file agree with the probes over its bytes");
    CheckScan(file.Size(), facts);
    Require(LowestFreeDescriptor() == freeBefore, "no descriptor is left open");
}
