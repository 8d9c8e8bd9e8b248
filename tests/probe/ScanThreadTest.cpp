#include <fcntl.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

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

int ScanWatched(const TempFolder& folder, RowRecorder& list) {
    const int status =
        ScanThread::Run(Folder::Enter(folder.Path().c_str()), list, list.listedCount);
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
    FileAccess::SetOpenFunctionForTesting(OpenHoldingOne);
    RowRecorder watched;
    const int status = ScanWatched(folder, watched);
    FileAccess::SetOpenFunctionForTesting(nullptr);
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
    EXPECT_GE(ScanThread::CallsLeftHanging(), 1u);
}

}  // namespace
