#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "posix/AnswerWait.h"
#include "probe/FileAccess.h"
#include "probe/ScanThread.h"
#include "tests/probe/ScanRecorder.h"
#include "tests/support/ImageBytes.h"

namespace {

using Row = RowRecorder::Row;

// An open that never answers for one name, until the test lets it go.
std::mutex heldMutex;
std::condition_variable heldReleased;
bool held = true;
std::string heldName;

int OpenHoldingOne(int folder, const char* name, int flags) {
    if (name == heldName) {
        std::unique_lock<std::mutex> lock(heldMutex);
        heldReleased.wait(lock, [] { return !held; });
    }
    return ::openat(folder, name, flags);
}

void ReleaseHeldOpen() {
    const std::lock_guard<std::mutex> lock(heldMutex);
    held = false;
    heldReleased.notify_all();
}

// Scans folder on the watched path, resolving names through openAt.
int ScanWatched(const TempFolder& folder, RowRecorder& list,
                RegularFileOpen::OpenAtFunction openAt = RegularFileOpen::SystemOpenAt) {
    ScanContext context;
    context.openAt = openAt;
    const int status =
        ScanThread::Run(Folder::Enter(folder.Path().c_str()), list, list.listedCount, context);
    EXPECT_EQ(list.faults, std::vector<std::string>{});
    return status;
}

void WriteImages(const TempFolder& folder) {
    folder.Write("a.gif", Gif("GIF89a", 320, 240));
    folder.Write("b.bmp", Bitmap(40, 640, 480));
    folder.Write("c.jpg", Jpeg::Small(480, 640));
    folder.Write("empty.gif", "");
    folder.Write("notes.txt", "not listed\n");
}

// The watched reading thread gives, row for row, what the scan on the
// caller's own thread gives.
TEST(ScanThread, GivesTheRowsOfTheDirectScan) {
    TempFolder folder;
    WriteImages(folder);
    RowRecorder direct;
    RowRecorder watched;
    EXPECT_EQ(Scan(folder, direct), ScanWatched(folder, watched));
    EXPECT_EQ(watched.rows, direct.rows);
    EXPECT_EQ(watched.notRead, direct.notRead);
    EXPECT_EQ(watched.listedCount, direct.listedCount);
}

// A file whose open never answers gets the row of a file of which no byte
// was read and the reason kDidNotAnswer; the files before and after it get
// their own rows, in order, and the scan ends.
TEST(ScanThread, AFileThatNeverAnswersGetsItsRowAndTheScanGoesOn) {
    TempFolder folder;
    WriteImages(folder);
    RowRecorder expected;
    ASSERT_EQ(Scan(folder, expected), 0);
    heldName = "b.bmp";
    RowRecorder watched;
    const int status = ScanWatched(folder, watched, OpenHoldingOne);
    ReleaseHeldOpen();
    EXPECT_EQ(status, 0);
    ASSERT_EQ(watched.Captions(), expected.Captions());
    Row unanswered = *expected.Find("empty.gif");
    unanswered[0] = "b.bmp";
    for (const Row& row : expected.rows) {
        EXPECT_EQ(*watched.Find(row[0]), row[0] == "b.bmp" ? unanswered : row);
    }
    EXPECT_EQ(watched.notRead,
              std::vector<std::string>{"b.bmp: " + std::to_string(FileAccess::kDidNotAnswer)});
    EXPECT_EQ(watched.listedCount, expected.listedCount);
    EXPECT_GE(CallsLeftUnanswered(), 1u);
}

// Opens that the tests shape: one name's open waits until another's has
// begun (or a watchdog's time has passed), the held names wait until the
// test lets them go, and every open is counted while it runs.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    std::set<std::string> begun;
    std::set<std::string> held;
    std::string waiter;
    std::string waitedFor;
    bool waiterSawItBegin = false;
    int inFlight = 0;
    int mostInFlight = 0;
};
Gate gate;

int GatedOpen(int folder, const char* name, int flags) {
    std::unique_lock<std::mutex> lock(gate.mutex);
    gate.begun.insert(name);
    gate.mostInFlight = std::max(gate.mostInFlight, ++gate.inFlight);
    gate.changed.notify_all();
    if (name == gate.waiter) {
        gate.waiterSawItBegin = gate.changed.wait_for(
            lock, std::chrono::seconds(30), [] { return gate.begun.count(gate.waitedFor) != 0; });
    }
    gate.changed.wait(lock, [name] { return gate.held.count(name) == 0; });
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    lock.lock();
    --gate.inFlight;
    return ::openat(folder, name, flags);
}

// Scans folder on the watched path with the gate in place, then lets every
// held open go.
int ScanGated(const TempFolder& folder, RowRecorder& list) {
    const int status = ScanWatched(folder, list, GatedOpen);
    const std::lock_guard<std::mutex> lock(gate.mutex);
    gate.held.clear();
    gate.changed.notify_all();
    return status;
}

void WriteCopies(const TempFolder& folder, int copies) {
    for (int i = 0; i < copies; ++i) {
        const std::string number = std::to_string(i);
        folder.Write(number + ".gif", Gif("GIF89a", static_cast<std::uint16_t>(i + 1), 2));
        folder.Write(number + ".bmp", Bitmap(40, 3, i + 1));
        folder.Write(number + ".jpg", Jpeg::Small(static_cast<std::uint16_t>(i + 1), 5));
    }
}

// Files are read several at once, and each row still comes in directory
// order: the first file's open waits until the last file's has begun, so
// the rows after it are read before it, and given after it.
TEST(ScanThread, RowsReadOutOfOrderComeInDirectoryOrder) {
    TempFolder folder;
    WriteCopies(folder, 6);
    RowRecorder expected;
    ASSERT_EQ(Scan(folder, expected), 0);
    gate.waiter = expected.rows.front()[0];
    gate.waitedFor = expected.rows.back()[0];
    RowRecorder watched;
    EXPECT_EQ(ScanGated(folder, watched), 0);
    EXPECT_TRUE(gate.waiterSawItBegin);
    EXPECT_EQ(watched.rows, expected.rows);
    EXPECT_EQ(watched.notRead, expected.notRead);
    EXPECT_EQ(watched.listedCount, expected.listedCount);
    gate.waiter.clear();
}

// Among many files read at once, two whose opens never answer get the row
// of a file of which no byte was read and the reason kDidNotAnswer; every
// other file its own row, in order.
TEST(ScanThread, FilesThatNeverAnswerAmongManyInFlight) {
    TempFolder folder;
    WriteCopies(folder, 40);
    folder.Write("empty.gif", "");
    RowRecorder expected;
    ASSERT_EQ(Scan(folder, expected), 0);
    const std::string first = expected.rows[10][0];
    const std::string second = expected.rows[60][0];
    const Row noByteRead = *expected.Find("empty.gif");
    gate.held = {first, second};
    RowRecorder watched;
    EXPECT_EQ(ScanGated(folder, watched), 0);
    ASSERT_EQ(watched.Captions(), expected.Captions());
    for (std::size_t i = 0; i < expected.rows.size(); ++i) {
        Row want = expected.rows[i];
        if (want[0] == first || want[0] == second) {
            want = noByteRead;
            want[0] = expected.rows[i][0];
        }
        EXPECT_EQ(watched.rows[i], want);
    }
    const auto unanswered = [](const std::string& name) {
        return name + ": " + std::to_string(FileAccess::kDidNotAnswer);
    };
    EXPECT_EQ(watched.notRead, (std::vector<std::string>{unanswered(first), unanswered(second)}));
    EXPECT_EQ(watched.listedCount, expected.listedCount);
}

// The files read at once are bounded by the descriptors the process has
// left: with room for three files' worth, no more than three opens run at
// once, and no row fails for want of a descriptor.
TEST(ScanThread, FilesReadAtOnceStayWithinTheDescriptorLimit) {
    TempFolder folder;
    WriteCopies(folder, 30);
    RowRecorder expected;
    ASSERT_EQ(Scan(folder, expected), 0);
    const Folder entered = Folder::Enter(folder.Path().c_str());
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    struct rlimit before;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    struct rlimit low = before;
    low.rlim_cur = static_cast<rlim_t>(lowestFree + 8 + 3 * 4);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    gate.mostInFlight = 0;
    ScanContext gated;
    gated.openAt = GatedOpen;
    RowRecorder watched;
    const int status = ScanThread::Run(entered, watched, watched.listedCount, gated);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
    EXPECT_EQ(status, 0);
    EXPECT_LE(gate.mostInFlight, 3);
    EXPECT_EQ(watched.rows, expected.rows);
    EXPECT_EQ(watched.notRead, expected.notRead);
}

}  // namespace
