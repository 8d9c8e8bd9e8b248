// A FIFO with a writer blocked in open, swapped with a regular file under a
// listed name again and again while the name is scanned and opened: nothing
// may open the FIFO, or the writer would be released. Links to a FIFO and
// to a device are not opened either.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "posix/Descriptor.h"
#include "posix/Folder.h"
#include "probe/FileAccess.h"
#include "probe/PageCacheLook.h"
#include "probe/ScanContext.h"
#include "tests/hostile/InProcessScan.h"
#include "tests/hostile/NameSwapper.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/TempFolder.h"

namespace {

// A thread blocked in open(fifo, O_WRONLY) until something opens the FIFO
// for reading; the destructor does that itself and waits for the thread.
class BlockedWriter {
  public:
    explicit BlockedWriter(std::string fifo) : fifo_(std::move(fifo)), thread_([this] { Run(); }) {
        WaitUntilBlocked();
    }
    ~BlockedWriter() {
        const Descriptor reader(::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        thread_.join();
    }
    BlockedWriter(const BlockedWriter&) = delete;
    BlockedWriter& operator=(const BlockedWriter&) = delete;

    // A writer released just now may not have run yet: it is given a while.
    bool Released() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (!released_ && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return released_;
    }

  private:
    void Run() {
        thread_id_ = static_cast<pid_t>(::syscall(SYS_gettid));
        const Descriptor written(::open(fifo_.c_str(), O_WRONLY | O_CLOEXEC));
        released_ = true;
    }

    // The thread is inside its open once the kernel reports that call.
    void WaitUntilBlocked() {
        const std::string inOpen = std::to_string(SYS_openat) + " ";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            const pid_t id = thread_id_;
            std::string call;
            if (id != 0 &&
                std::getline(std::ifstream("/proc/self/task/" + std::to_string(id) + "/syscall"),
                             call) &&
                call.rfind(inOpen, 0) == 0) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "the writer never blocked in open";
    }

    std::string fifo_;
    std::atomic<pid_t> thread_id_{0};
    std::atomic<bool> released_{false};
    std::thread thread_;
};

// A folder holding photo.jpg, a JFIF file (so a scan opens it twice), and
// fifo.jpg, a second name of a FIFO whose first name lies in a subfolder
// the scan passes over. A writer waits on the FIFO.
class SwappedFifo : public ::testing::Test {
  protected:
    SwappedFifo() {
        folder_.Write("photo.jpg", Jpeg::Small(10, 20));
        folder_.Write("next.gif", Gif("GIF89a", 3, 4));
        folder_.Folder("held");
        const std::string fifo = folder_.Fifo("held/fifo");
        EXPECT_EQ(::link(fifo.c_str(), folder_.PathOf("fifo.jpg").c_str()), 0);
        writer_ = std::make_unique<BlockedWriter>(fifo);
    }

    TempFolder folder_;
    const Folder entered_ = Folder::Enter(folder_.Path().c_str());
    std::unique_ptr<BlockedWriter> writer_;
};

// Scans that read the folder ahead and hint each file, and scans that do
// not, by turns.
TEST_F(SwappedFifo, ScansNeverOpenIt) {
    const NameSwapper swapper(folder_.Path(), {{"photo.jpg", "fifo.jpg"}});
    for (int scan = 0; scan < 400; ++scan) {
        ScanContext context;
        context.readAhead = scan % 2 == 0 ? ReadAheadMode::Always : ReadAheadMode::Never;
        const InProcessScan result = ScanInProcess(folder_.Path(), context);
        ASSERT_EQ(result.status, 0);
        ASSERT_EQ(result.descriptorsAfter, result.descriptorsBefore);
    }
    EXPECT_FALSE(writer_->Released());
}

// Opens and hints name as a scan's read-ahead does, and closes it again.
void Hint(const Folder& folder, const char* name) {
    const StoredData::Folder stored(folder.Fd());
    PageCacheLook cache;
    bool asked = false;
    FileAccess::OpenAndHint(folder.Fd(), name, 4096,
                            FileAccess::HintCalls{stored, RegularFileOpen::SystemOpenAt, cache},
                            asked);
}

TEST_F(SwappedFifo, HintsNeverOpenIt) {
    const NameSwapper swapper(folder_.Path(), {{"photo.jpg", "fifo.jpg"}});
    for (int hint = 0; hint < 20000; ++hint) {
        Hint(entered_, hint % 2 == 0 ? "photo.jpg" : "fifo.jpg");
    }
    folder_.Link("held/fifo", "to-fifo.jpg");
    Hint(entered_, "to-fifo.jpg");
    EXPECT_FALSE(writer_->Released());
}

TEST_F(SwappedFifo, OpeningTheNameGivesTheRegularFileOrNothing) {
    const NameSwapper swapper(folder_.Path(), {{"photo.jpg", "fifo.jpg"}});
    for (int open = 0; open < 20000; ++open) {
        const RegularFile file =
            FileAccess::OpenRegular(entered_.Fd(), open % 2 == 0 ? "photo.jpg" : "fifo.jpg");
        struct stat status;
        ASSERT_TRUE(!file.IsOpen() ||
                    (::fstat(file.Fd(), &status) == 0 && S_ISREG(status.st_mode)));
    }
    EXPECT_FALSE(writer_->Released());
}

TEST_F(SwappedFifo, LinksToItOrToADeviceAreNotOpened) {
    folder_.Link("held/fifo", "to-fifo.jpg");
    folder_.Link("/dev/null", "to-null.jpg");
    EXPECT_FALSE(FileAccess::OpenRegular(entered_.Fd(), "to-fifo.jpg").IsOpen());
    EXPECT_FALSE(FileAccess::OpenRegular(entered_.Fd(), "to-null.jpg").IsOpen());
    EXPECT_FALSE(FileAccess::OpenRegular(entered_.Fd(), "fifo.jpg").IsOpen());
    EXPECT_FALSE(writer_->Released());
}

}  // namespace
