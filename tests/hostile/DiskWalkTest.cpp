// A file scanned from disk gets the row that its bytes give in memory. The
// walk on disk starts from the header bytes the scan has just read and reads
// the rest of the file only as it needs it, so every row is checked where the
// walk's reads cross from the header into the file: fixtures whose segments
// end or start at and around the header's end, and the real image files
// beside the repository, scanned in place, folder by folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "probe/TextFold.h"
#include "tests/hostile/HostileFolder.h"
#include "tests/hostile/InProcessScan.h"
#include "tests/support/FactsInMemory.h"
#include "tests/support/FileContents.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/MemoryWalk.h"
#include "tests/support/NamesIn.h"
#include "tests/support/ScanLines.h"

namespace {

// The row of a file of these bytes, all worked out in memory.
std::string RowInMemory(const std::string& name, const Bytes& file) {
    const ImageFacts facts = FactsInMemory(HeaderOf(file), [&file] { return WalkBytes(file); });
    return RowLine(name, static_cast<std::int64_t>(file.size()), facts.width, facts.height,
                   facts.detail);
}

// A JFIF file whose comment segment puts the frame header's marker at
// offset frameAt, with more segments after it.
Bytes FrameAt(std::size_t frameAt) {
    Bytes file = Jpeg::Soi().Add(Jpeg::Jfif(1, 2));
    const std::size_t commentBytes = frameAt - file.size() - 4;
    file.Add(Jpeg::Segment(0xFE, Bytes().Fill(commentBytes, 0x20)));
    return file.Add(Jpeg::Frame(0xC0, 300, 400))
        .Add(Jpeg::Segment(0xC4, Bytes().Fill(40, 0x01)))
        .Add(Jpeg::Sos())
        .Add(Jpeg::Eoi());
}

TEST(DiskWalk, SegmentsAroundTheHeadersEndReadAsInMemory) {
    TempFolder folder;
    std::vector<std::string> expected;
    for (std::size_t frameAt = 1008; frameAt <= 1040; ++frameAt) {
        const std::string name = "frame-at-" + std::to_string(frameAt) + ".jpg";
        const Bytes file = FrameAt(frameAt);
        folder.Write(name, file);
        expected.push_back(RowInMemory(name, file));
    }
    // A file that ends inside the frame header, short of the header's end.
    const Bytes cut = FrameAt(1008).Prefix(1014);
    folder.Write("cut.jpg", cut);
    expected.push_back(RowInMemory("cut.jpg", cut));
    std::sort(expected.begin(), expected.end());

    const InProcessScan scan = ScanInProcess(folder.Path());
    EXPECT_EQ(scan.status, 0);
    EXPECT_EQ(scan.rows.SortedLines(), expected);
    const auto size = static_cast<std::int64_t>(FrameAt(1008).size());
    EXPECT_EQ(expected[1], RowLine("frame-at-1008.jpg", size, 400, 300, "JPEG(JFIF0102)"));
}

// The names in folder of entries of this type (S_IFREG, S_IFDIR), links
// not followed and hidden ones aside, sorted.
std::vector<std::string> NamesOfType(const std::string& folder, mode_t type) {
    std::vector<std::string> names;
    for (const std::string& name : EntryNames(folder)) {
        struct stat status {};
        if (!name.starts_with('.') && ::lstat((folder + "/" + name).c_str(), &status) == 0 &&
            (status.st_mode & S_IFMT) == type) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> RowsInMemory(const std::string& folder) {
    std::vector<std::string> rows;
    for (const std::string& name : NamesOfType(folder, S_IFREG)) {
        if (IsListedName(name)) {
            rows.push_back(RowInMemory(name, Bytes().Text(ContentsOf(folder + "/" + name))));
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(DiskWalk, EveryRealImageFileReadsAsInMemory) {
    const std::vector<std::string> folders = ::access(MORELLE_CORPUS, R_OK | X_OK) == 0
                                                 ? NamesOfType(MORELLE_CORPUS, S_IFDIR)
                                                 : std::vector<std::string>{};
    if (folders.empty()) {
        GTEST_SKIP() << "no image collection at " << MORELLE_CORPUS;
    }
    for (const std::string& name : folders) {
        const std::string folder = std::string(MORELLE_CORPUS) + "/" + name;
        SCOPED_TRACE(folder);
        const InProcessScan scan = ScanInProcess(folder);
        EXPECT_EQ(scan.status, 0);
        EXPECT_EQ(scan.descriptorsAfter, scan.descriptorsBefore);
        EXPECT_EQ(scan.rows.SortedLines(), RowsInMemory(folder));
    }
}

}  // namespace
