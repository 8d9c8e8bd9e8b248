// Reading the folder ahead and hinting the files to come changes no row:
// the same rows in the same order, from a folder of every hostile kind of
// entry and from one of many more files than the scan reads ahead, with no
// descriptor left open and no thread left running. A file the hint opened
// is read by its row through that open, not opened again; a file swapped
// after the hint is read as the hint found it. A folder whose reads never
// wait, or whose file system cannot tell, gets no hint.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "posix/Descriptor.h"
#include "probe/ScanContext.h"
#include "tests/hostile/HostileFolder.h"
#include "tests/hostile/InProcessScan.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/NamesIn.h"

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

// A scan's context that reads ahead as mode says, counts into counters when
// given and resolves names through openAt.
ScanContext Reading(ReadAheadMode mode, ScanCounters* counters = nullptr,
                    RegularFileOpen::OpenAtFunction openAt = RegularFileOpen::SystemOpenAt) {
    ScanContext context;
    context.readAhead = mode;
    context.counters = counters;
    context.openAt = openAt;
    return context;
}

// The opens made through a test's own open call, by name, and what becomes of the
// name swapped right after its first open.
std::map<std::string, int> opensByName;
enum class After { Nothing, Fifo, OtherFile };
std::string swappedName;
After swapTo = After::Nothing;

// Rows and the read-ahead's thread may open at once.
std::mutex opensMutex;

int CountingOpen(int folder, const char* name, int flags) {
    const int fd = ::openat(folder, name, flags);
    const std::lock_guard<std::mutex> lock(opensMutex);
    if (++opensByName[name] == 1 && swappedName == name) {
        if (swapTo == After::Fifo) {
            ::unlinkat(folder, name, 0);
            ::mkfifoat(folder, name, 0644);
        } else if (swapTo == After::OtherFile) {
            ::renameat(folder, "other.bin", folder, name);
        }
    }
    return fd;
}

class ReadAhead : public ::testing::Test {
  protected:
    void TearDown() override {
        opensByName.clear();
        swappedName.clear();
        swapTo = After::Nothing;
    }

    // The rows of a scan that never reads ahead, then checks that one that
    // always does gives the very same.
    static void ExpectSameRows(const TempFolder& folder) {
        const InProcessScan plain = ScanInProcess(folder.Path(), Reading(ReadAheadMode::Never));
        const InProcessScan ahead = ScanInProcess(folder.Path(), Reading(ReadAheadMode::Always));
        EXPECT_EQ(ahead.status, plain.status);
        EXPECT_EQ(ahead.rows.listedCount, plain.rows.listedCount);
        EXPECT_EQ(ahead.rows.Lines(), plain.rows.Lines());
        EXPECT_EQ(ahead.descriptorsAfter, ahead.descriptorsBefore);
        EXPECT_EQ(ahead.threadsAfter, ahead.threadsBefore);
    }
};

TEST_F(ReadAhead, HostileFolderGivesTheSameRows) {
    TempFolder folder;
    BuildHostileFolder(folder);
    ExpectSameRows(folder);
}

TEST_F(ReadAhead, FolderOfManyFilesGivesTheSameRowsInTheSameOrder) {
    TempFolder folder;
    for (std::uint16_t i = 0; i < 300; ++i) {
        const std::string number = std::to_string(i);
        switch (i % 4) {
            case 0:
                folder.Write("p" + number + ".JPEG",
                             Jpeg::Small(i, static_cast<std::uint16_t>(2 * i)));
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

// The search is read ahead a few thousand entries at a time: the rows keep
// their order across two such steps and part of a third.
TEST_F(ReadAhead, FolderListedAheadInStepsGivesTheSameRowsInTheSameOrder) {
    TempFolder folder;
    const Bytes gif = Gif("GIF89a", 1, 1);
    for (int i = 0; i < 9000; ++i) {
        folder.Write("n" + std::to_string(i) + (i % 7 == 0 ? ".txt" : ".gif"), gif);
    }
    ExpectSameRows(folder);
}

// A scan whose first file must come from the disk starts reading ahead, and
// stops once the files ahead are found in memory: the rows read ahead, the
// entries listed ahead and the rest of the search then come in their order,
// and no file was hinted.
TEST_F(ReadAhead, ReadingAheadThatStopsMidwayKeepsTheRowsInOrder) {
    TempFolder folder;
    const Bytes gif = Gif("GIF89a", 1, 1);
    for (int i = 0; i < 9000; ++i) {
        folder.Write("n" + std::to_string(i) + ".gif", gif);
    }
    const InProcessScan plain = ScanInProcess(folder.Path(), Reading(ReadAheadMode::Never));
    const std::string first = folder.Path() + "/" + EntryNames(folder.Path()).front();
    const Descriptor file(::open(first.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::fdatasync(file.Get()), 0);
    ASSERT_EQ(::posix_fadvise(file.Get(), 0, 0, POSIX_FADV_DONTNEED), 0);
    ScanCounters counted;
    const InProcessScan ahead =
        ScanInProcess(folder.Path(), Reading(ReadAheadMode::WhenRowsWait, &counted));
    if (counted.headerReadsThatWaited == 0) {
        GTEST_SKIP() << "no read waited: the file system keeps the first file in memory";
    }
    EXPECT_EQ(ahead.rows.Lines(), plain.rows.Lines());
    EXPECT_GT(counted.filesHandedOver, 0u) << "the scan read ahead";
    EXPECT_LT(counted.filesHandedOver, 1000u) << "and stopped";
    EXPECT_EQ(counted.filesHinted, 0u) << "every file ahead was in memory";
}

// Every listed file is opened once, by its hint, and every row reads
// through the hint's open but the first, when the search delivered it
// before any reading ahead; a name that is not listed is never opened.
TEST_F(ReadAhead, AHintedFileIsOpenedOnceAndItsRowReadsThroughTheHint) {
    TempFolder folder;
    for (std::uint16_t i = 0; i < 150; ++i) {
        const std::string number = std::to_string(i);
        folder.Write("g" + number + ".gif", Gif("GIF87a", static_cast<std::uint16_t>(i + 1), 3));
        folder.Write("b" + number + ".bmp", Bitmap(40, 2, i + 1));
        folder.Write("t" + number + ".txt", "not listed");
    }
    const InProcessScan plain = ScanInProcess(folder.Path(), Reading(ReadAheadMode::Never));
    ScanCounters counted;
    const InProcessScan ahead =
        ScanInProcess(folder.Path(), Reading(ReadAheadMode::Always, &counted, CountingOpen));
    EXPECT_EQ(ahead.rows.listedCount, 300);
    EXPECT_EQ(ahead.rows.Lines(), plain.rows.Lines());
    EXPECT_EQ(ahead.descriptorsAfter, ahead.descriptorsBefore);
    EXPECT_GE(counted.filesHandedOver, 299u);
    EXPECT_EQ(opensByName.size(), 300u);
    for (const auto& [name, opens] : opensByName) {
        EXPECT_EQ(opens, 1) << name;
        EXPECT_EQ(name.find(".txt"), std::string::npos) << name;
    }
}

// A name swapped for a FIFO or for another file right after its hint opened
// it: the row reads the file the hint found, a regular file of stored data
// that the name led to at that open, as it would had the swap come just
// after the row's own open; so does a JPEG's marker walk. The FIFO is never
// opened.
TEST_F(ReadAhead, ANameSwappedAfterItsHintIsReadAsTheHintFoundIt) {
    const Bytes gif = Gif("GIF89a", 320, 240);
    const Bytes jpeg = Jpeg::Small(10, 20);
    const auto gifSize = static_cast<std::int64_t>(gif.size());
    const auto jpegSize = static_cast<std::int64_t>(jpeg.size());
    struct Case {
        const char* label;
        const char* name;
        const Bytes& content;
        After swap;
        std::string row;
    };
    const Case cases[] = {
        {"gif to FIFO", "swap.gif", gif, After::Fifo,
         RowLine("swap.gif", gifSize, 320, 240, "GIF89a")},
        {"gif to another file", "swap.gif", gif, After::OtherFile,
         RowLine("swap.gif", gifSize, 320, 240, "GIF89a")},
        {"jpeg to FIFO", "swap.jpg", jpeg, After::Fifo,
         RowLine("swap.jpg", jpegSize, 20, 10, "JPEG(JFIF0102)")},
        {"jpeg to another file", "swap.jpg", jpeg, After::OtherFile,
         RowLine("swap.jpg", jpegSize, 20, 10, "JPEG(JFIF0102)")},
    };
    for (const Case& swap : cases) {
        SCOPED_TRACE(swap.label);
        TempFolder folder;
        for (int i = 0; i < 20; ++i) {
            folder.Write("n" + std::to_string(i) + ".gif", gif);
        }
        folder.Write(swap.name, swap.content);
        folder.Write("other.bin", Bitmap(40, 7, 9));
        opensByName.clear();
        swappedName = swap.name;
        swapTo = swap.swap;
        const InProcessScan scan =
            ScanInProcess(folder.Path(), Reading(ReadAheadMode::Always, nullptr, CountingOpen));
        EXPECT_EQ(scan.status, 0);
        EXPECT_EQ(scan.rows.listedCount, 21);
        EXPECT_EQ(scan.descriptorsAfter, scan.descriptorsBefore);
        const std::vector<std::string> lines = scan.rows.SortedLines();
        EXPECT_EQ(lines.back(), swap.row);
        EXPECT_EQ(lines.front(), RowLine("n0.gif", gifSize, 320, 240, "GIF89a"));
    }
}

// Near the process's limit of open files the hints keep nothing open, so
// each row can still open its file: the rows are those of a scan that
// never reads ahead.
TEST_F(ReadAhead, NearTheLimitOfOpenFilesEveryRowIsStillRead) {
    TempFolder folder;
    for (std::uint16_t i = 0; i < 200; ++i) {
        folder.Write("g" + std::to_string(i) + ".gif",
                     Gif("GIF87a", static_cast<std::uint16_t>(i + 1), 3));
    }
    const InProcessScan plain = ScanInProcess(folder.Path(), Reading(ReadAheadMode::Never));
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = Descriptor(::dup(0)).Get();
    ASSERT_GE(lowestFree, 0);
    struct rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree + 12);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    const InProcessScan ahead = ScanInProcess(folder.Path(), Reading(ReadAheadMode::Always));
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(ahead.rows.listedCount, 200);
    EXPECT_EQ(ahead.rows.Lines(), plain.rows.Lines());
    EXPECT_EQ(ahead.descriptorsAfter, ahead.descriptorsBefore);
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
    for (std::uint16_t i = 0; i < 150; ++i) {
        const std::string number = std::to_string(i);
        const auto height = static_cast<std::uint16_t>(i + 1);
        folder->Write("p" + number + ".jpg", Jpeg::Small(height, 2));
        folder->Write("g" + number + ".GIF", Gif("GIF89a", 3, height));
    }
    const InProcessScan plain = ScanInProcess(folder->Path(), Reading(ReadAheadMode::Never));
    for (const bool memoryRule : {true, false}) {
        SCOPED_TRACE(memoryRule ? "kept in memory" : "cannot tell");
        ScanCounters counted;
        ScanContext context = Reading(ReadAheadMode::WhenRowsWait, &counted);
        context.memoryRule = memoryRule;
        const InProcessScan scan = ScanInProcess(folder->Path(), context);
        EXPECT_EQ(counted.filesHinted, 0u);
        EXPECT_EQ(counted.hintsOnThread, 0u);
        EXPECT_EQ(counted.headerReadsThatWaited, 0u);
        EXPECT_EQ(scan.rows.listedCount, 300);
        EXPECT_EQ(scan.rows.Lines(), plain.rows.Lines());
    }
}

}  // namespace
