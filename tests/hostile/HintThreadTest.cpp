// The read-ahead's hint thread: a file it hands over is the file the name
// led to when the thread opened it; a slot the thread has not begun is
// hinted by the row's own thread instead of waiting behind a call that does
// not return, and a row that waits for the thread hints the next slots
// meanwhile; the thread keeps its files below the descriptor bound, starts
// only where its files fit under it, and is gone, with every file it kept,
// when the object goes.
#include "probe/HintThread.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "posix/Descriptor.h"
#include "posix/Folder.h"
#include "posix/StoredData.h"
#include "probe/FileAccess.h"
#include "probe/PageCacheLook.h"
#include "probe/ScanContext.h"
#include "tests/hostile/InProcessScan.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::int64_t kSpan = 4096;
constexpr auto kWatchdog = std::chrono::seconds(60);

// The open seam: "held.gif" waits in its open until released; "swap.gif"
// has another file renamed over it right after its first open.
std::mutex gateMutex;
std::condition_variable gateChanged;
bool heldEntered = false;
bool released = false;
int swapOpens = 0;
std::thread::id openerOfA;  // the thread that opened "a.gif"

int GatedOpen(int folder, const char* name, int flags) {
    const int fd = ::openat(folder, name, flags);
    std::unique_lock<std::mutex> lock(gateMutex);
    if (std::string(name) == "held.gif") {
        heldEntered = true;
        gateChanged.notify_all();
        gateChanged.wait(lock, [] { return released; });
    } else if (std::string(name) == "swap.gif" && ++swapOpens == 1) {
        ::renameat(folder, "other.bmp", folder, name);
    } else if (std::string(name) == "a.gif") {
        openerOfA = std::this_thread::get_id();
        gateChanged.notify_all();
    }
    return fd;
}

void Release() {
    std::lock_guard<std::mutex> lock(gateMutex);
    released = true;
    gateChanged.notify_all();
}

int LowestFreeDescriptor() {
    return Descriptor(::dup(0)).Get();
}

// Waits, under the watchdog, until the thread has made count hints.
bool ThreadHinted(const ScanCounters& counters, unsigned count) {
    const auto until = std::chrono::steady_clock::now() + kWatchdog;
    while (counters.hintsOnThread.load() < count) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class HintThreadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.Write("a.gif", Gif("GIF89a", 3, 4));
        folder_.Write("held.gif", Gif("GIF87a", 5, 6));
        folder_.Write("swap.gif", Gif("GIF89a", 7, 8));
        folder_.Write("other.bmp", Bitmap(40, 9, 10));
        entered_ = Folder::Enter(folder_.Path().c_str());
        ASSERT_TRUE(entered_.IsOpen());
        heldEntered = released = false;
        swapOpens = 0;
        openerOfA = std::thread::id();
    }
    void TearDown() override { Release(); }

    std::unique_ptr<HintThread> Start(std::size_t slots, long keepBelow) {
        return HintThread::Start(entered_, calls_, slots, keepBelow, &counters_);
    }

    struct stat StatusOf(const char* name) const {
        struct stat status {};
        ::fstatat(entered_.Fd(), name, &status, AT_SYMLINK_NOFOLLOW);
        return status;
    }

    TempFolder folder_;
    Folder entered_;
    StoredData::Folder stored_;
    PageCacheLook cache_;
    const FileAccess::HintCalls calls_{stored_, GatedOpen, cache_};
    ScanCounters counters_;
};

TEST_F(HintThreadTest, AFileOpenedOnTheThreadIsTheOneItsNameLedTo) {
    const struct stat swapped = StatusOf("swap.gif");
    auto thread = Start(4, 1 << 20);
    ASSERT_NE(thread, nullptr);
    thread->Hint(2, "swap.gif", kSpan);
    ASSERT_TRUE(ThreadHinted(counters_, 1));
    bool asked = false;
    const RegularFile file = thread->Take(2, asked);
    EXPECT_TRUE(file.IsFileOf(swapped));
    EXPECT_TRUE(StatusOf("swap.gif").st_ino != swapped.st_ino) << "the name was swapped";
    EXPECT_EQ(swapOpens, 1) << "the file was opened once";
}

// The thread stuck in one slot's open: the next slot's row does not wait for
// it, and the stuck slot's file comes once the call returns.
TEST_F(HintThreadTest, ARowDoesNotWaitForAThreadStuckInAnotherFile) {
    auto thread = Start(4, 1 << 20);
    ASSERT_NE(thread, nullptr);
    thread->Hint(0, "held.gif", kSpan);
    thread->Hint(1, "a.gif", kSpan);
    {
        std::unique_lock<std::mutex> lock(gateMutex);
        ASSERT_TRUE(gateChanged.wait_for(lock, kWatchdog, [] { return heldEntered; }));
    }
    auto next = std::async(std::launch::async, [&thread] {
        bool asked = false;
        return thread->Take(1, asked);
    });
    const bool answered = next.wait_for(kWatchdog) == std::future_status::ready;
    Release();
    ASSERT_TRUE(answered) << "the row waited for the thread's other file";
    EXPECT_TRUE(next.get().IsFileOf(StatusOf("a.gif")));
    bool asked = false;
    EXPECT_TRUE(thread->Take(0, asked).IsFileOf(StatusOf("held.gif")));
}

// The thread stuck in the row's own slot: meanwhile the row's thread hints
// the next slot asked for, and the row gets its file once the call returns.
TEST_F(HintThreadTest, ARowWaitingForTheThreadHintsTheNextSlot) {
    auto thread = Start(4, 1 << 20);
    ASSERT_NE(thread, nullptr);
    thread->Hint(0, "held.gif", kSpan);
    {
        std::unique_lock<std::mutex> lock(gateMutex);
        ASSERT_TRUE(gateChanged.wait_for(lock, kWatchdog, [] { return heldEntered; }));
    }
    thread->Hint(1, "a.gif", kSpan);
    auto row = std::async(std::launch::async, [&thread] {
        bool asked = false;
        return std::make_pair(thread->Take(0, asked), std::this_thread::get_id());
    });
    bool hinted = false;
    {
        std::unique_lock<std::mutex> lock(gateMutex);
        hinted =
            gateChanged.wait_for(lock, kWatchdog, [] { return openerOfA != std::thread::id(); });
    }
    Release();
    const auto [file, rowThread] = row.get();
    ASSERT_TRUE(hinted) << "the next slot waited for the thread";
    EXPECT_EQ(openerOfA, rowThread);
    EXPECT_TRUE(file.IsFileOf(StatusOf("held.gif")));
    bool asked = false;
    EXPECT_TRUE(thread->Take(1, asked).IsFileOf(StatusOf("a.gif")));
}

// Started at the tightest bound it accepts (one descriptor less and it does
// not start), then with descriptors taken by others meanwhile: the files it
// keeps are those that open below the bound, and it drops the rest.
TEST_F(HintThreadTest, ItsFilesStayBelowTheBound) {
    constexpr std::size_t kSlots = 8;
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        folder_.Write("f" + std::to_string(slot) + ".gif", Gif("GIF89a", 1, 1));
    }
    const long keepBelow = LowestFreeDescriptor() + static_cast<long>(kSlots) + 2;
    EXPECT_EQ(Start(kSlots, keepBelow - 1), nullptr);
    auto thread = Start(kSlots, keepBelow);
    ASSERT_NE(thread, nullptr);
    std::vector<Descriptor> taken;
    for (std::size_t other = 0; other < kSlots / 2 + 2; ++other) {
        taken.emplace_back(::dup(0));
    }
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        thread->Hint(slot, "f" + std::to_string(slot) + ".gif", kSpan);
    }
    ASSERT_TRUE(ThreadHinted(counters_, kSlots));
    std::size_t kept = 0;
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        bool asked = false;
        const RegularFile file = thread->Take(slot, asked);
        kept += file.IsOpen() ? 1 : 0;
        EXPECT_TRUE(!file.IsOpen() || file.Fd() < keepBelow) << slot;
    }
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, kSlots);
}

// Ended with hints not taken, lookups pending and a call under way (that
// returns): the object goes only once the thread has, and so has every file
// it kept.
TEST_F(HintThreadTest, TheThreadEndsWithTheObjectAndKeepsNoFile) {
    const int threadsBefore = ProcessThreads();
    const int freeBefore = LowestFreeDescriptor();
    std::future<void> release;
    {
        auto thread = Start(4, 1 << 20);
        ASSERT_NE(thread, nullptr);
        EXPECT_EQ(ProcessThreads(), threadsBefore + 1);
        thread->Hint(0, "a.gif", kSpan);
        thread->Hint(1, "held.gif", kSpan);
        thread->LookAt({"a.gif", "swap.gif", "missing.gif"});
        std::unique_lock<std::mutex> lock(gateMutex);
        ASSERT_TRUE(gateChanged.wait_for(lock, kWatchdog, [] { return heldEntered; }));
        release = std::async(std::launch::async, [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            Release();
        });
    }
    {
        std::lock_guard<std::mutex> lock(gateMutex);
        EXPECT_TRUE(released) << "the object went before the thread's call returned";
    }
    release.get();
    EXPECT_EQ(LowestFreeDescriptor(), freeBefore);
}

}  // namespace
