// Reading the folder ahead and hinting the files to come changes no row:
// the same rows in the same order, from a folder of every hostile kind of
// entry and from one of many more files than the scan reads ahead, with no
// descriptor left open. A folder whose reads never wait, or whose file
// system cannot tell, gets no hint.
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "probe/HeaderPrefetch.h"
#include "probe/HeaderRead.h"
#include "tests/hostile/HostileFolder.h"
#include "tests/hostile/InProcessScan.h"
#include "tests/support/ImageBytes.h"

namespace {

// A folder of the test's own on a tmpfs (which refuses a read that may not
// wait), or none where the machine has no tmpfs to write in.
std::unique_ptr<TempFolder> FolderOnTmpfs() {
    for (const char* base : {"/dev/shm", "/tmp"}) {
        struct statfs system;
        if (::statfs(base, &system) != 0 || system.f_type != TMPFS_MAGIC ||
            ::access(base, W_OK) != 0) {
            continue;
        }
        const char* previous = std::getenv("TMPDIR");
        const std::optional<std::string> saved =
            previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("TMPDIR", base, 1);
        auto folder = std::make_unique<TempFolder>();
        if (saved) {
            ::setenv("TMPDIR", saved->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        return folder;
    }
    return nullptr;
}

class ReadAhead : public ::testing::Test {
  protected:
    void TearDown() override {
        HeaderPrefetch::SetModeForMeasuring(HeaderPrefetch::Mode::WhenRowsWait);
        HeaderPrefetch::SetMemoryRuleForTesting(true);
    }

    // The rows of a scan that never reads ahead, then checks that one that
    // always does gives the very same.
    static void ExpectSameRows(const TempFolder& folder) {
        HeaderPrefetch::SetModeForMeasuring(HeaderPrefetch::Mode::Never);
        const InProcessScan plain = ScanInProcess(folder.Path());
        HeaderPrefetch::SetModeForMeasuring(HeaderPrefetch::Mode::Always);
        const InProcessScan ahead = ScanInProcess(folder.Path());
        EXPECT_EQ(ahead.status, plain.status);
        EXPECT_EQ(ahead.listedCount, plain.listedCount);
        EXPECT_EQ(ahead.rows.Lines(), plain.rows.Lines());
        EXPECT_EQ(ahead.descriptorsAfter, ahead.descriptorsBefore);
    }
};

TEST_F(ReadAhead, HostileFolderGivesTheSameRows) {
    TempFolder folder;
    BuildHostileFolder(folder);
    ExpectSameRows(folder);
}

TEST_F(ReadAhead, FolderOfManyFilesGivesTheSameRowsInTheSameOrder) {
    TempFolder folder;
    for (int i = 0; i < 300; ++i) {
        const std::string number = std::to_string(i);
        switch (i % 4) {
            case 0:
                folder.Write("p" + number + ".JPEG", Jpeg::Small(i, 2 * i));
                break;
            case 1:
                folder.Write("g" + number + ".gif", Gif("GIF87a", i, 3));
                break;
            case 2:
                folder.Write("b" + number + ".bmp", Bitmap(40, i, 5));
                break;
            default:
                folder.Write("t" + number + ".txt", "not listed");
        }
    }
    ExpectSameRows(folder);
}

// On a tmpfs every first read that may not wait is refused. Taken for a
// file system that keeps its files in memory, or (the memory rule set
// aside) for one that cannot tell whether a read waits, the folder's files
// are read plainly: no read counts as one that waited, no file is hinted,
// and the rows are those of a scan that never reads ahead.
TEST_F(ReadAhead, NoFileIsHintedWhereNoReadWaitsOrNoneCanTell) {
    const std::unique_ptr<TempFolder> folder = FolderOnTmpfs();
    if (!folder) {
        GTEST_SKIP() << "no tmpfs to write in";
    }
    for (int i = 0; i < 150; ++i) {
        const std::string number = std::to_string(i);
        folder->Write("p" + number + ".jpg", Jpeg::Small(i + 1, 2));
        folder->Write("g" + number + ".GIF", Gif("GIF89a", 3, i + 1));
    }
    HeaderPrefetch::SetModeForMeasuring(HeaderPrefetch::Mode::Never);
    const InProcessScan plain = ScanInProcess(folder->Path());
    HeaderPrefetch::SetModeForMeasuring(HeaderPrefetch::Mode::WhenRowsWait);
    for (const bool memoryRule : {true, false}) {
        SCOPED_TRACE(memoryRule ? "kept in memory" : "cannot tell");
        HeaderPrefetch::SetMemoryRuleForTesting(memoryRule);
        const unsigned hintedBefore = HeaderPrefetch::FilesHinted();
        const unsigned waitedBefore = HeaderReadsThatWaited();
        const InProcessScan scan = ScanInProcess(folder->Path());
        EXPECT_EQ(HeaderPrefetch::FilesHinted(), hintedBefore);
        EXPECT_EQ(HeaderReadsThatWaited(), waitedBefore);
        EXPECT_EQ(scan.listedCount, 300);
        EXPECT_EQ(scan.rows.Lines(), plain.rows.Lines());
    }
}

}  // namespace
