// Files that change between the directory search and the read, or that
// cannot be read, made so through the open call's test seam: the scan gives
// each its row as for a file of which no byte was read, never blocks on a
// FIFO or a device swapped in under a listed name, and goes on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "tests/hostile/HostileFolder.h"
#include "tests/hostile/InProcessScan.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/ScanLines.h"

namespace {

struct SwapCase {
    const char* label;
    const char* name;
    Bytes content;
    std::optional<Replacement> swap;  // none: the open is refused
    std::int64_t sizeShown;
};

void PrintTo(const SwapCase& swap, std::ostream* out) {
    *out << swap.label;
}

const SwapCase* disturbed = nullptr;
int opens = 0;

// Stands in for ::openat: disturbs the first opening of the chosen name,
// the header read's, then opens as the system would.
int DisturbingOpen(int folder, const char* name, int flags) {
    if (disturbed != nullptr && std::strcmp(name, disturbed->name) == 0 && ++opens == 1) {
        if (!disturbed->swap) {
            errno = EACCES;
            return -1;
        }
        ReplaceEntry(folder, name, *disturbed->swap);
    }
    return ::openat(folder, name, flags);
}

Bytes SmallJpeg() {
    return Bytes{}
        .Add(Jpeg::Soi())
        .Add(Jpeg::Jfif(1, 2))
        .Add(Jpeg::Frame(0xC0, 480, 640))
        .Add(Jpeg::Sos());
}

const Bytes kBitmap = Bitmap(40, 640, 480);
const Bytes kGif = Gif("GIF89a", 320, 240);

const SwapCase kCases[] = {
    {"FifoBeforeTheRead", "swap.jpg", kBitmap, Replacement::Fifo, 0},
    {"JpegToFifoBeforeTheRead", "photo.jpg", SmallJpeg(), Replacement::Fifo, 0},
    {"DeviceLinkBeforeTheRead", "zero.bmp", kBitmap, Replacement::DeviceLink, 0},
    {"VanishedBeforeTheRead", "gone.bmp", kBitmap, Replacement::Nothing, 0},
    {"PermissionRefused", "locked.gif", kGif, std::nullopt, static_cast<std::int64_t>(kGif.size())},
};

class SwappedFile : public ::testing::TestWithParam<SwapCase> {
  protected:
    void SetUp() override {
        disturbed = &GetParam();
        opens = 0;
    }
    void TearDown() override { disturbed = nullptr; }
};

TEST_P(SwappedFile, GetsTheRowOfAnUnreadFileAndTheScanGoesOn) {
    const SwapCase& swap = GetParam();
    TempFolder folder;
    folder.Write(swap.name, swap.content);
    folder.Write("next.gif", kGif);
    std::vector<std::string> expected{
        RowLine(swap.name, swap.sizeShown, 0, 0, ""),
        RowLine("next.gif", static_cast<std::int64_t>(kGif.size()), 320, 240, "GIF89a")};
    std::sort(expected.begin(), expected.end());

    ScanContext disturbing;
    disturbing.openAt = DisturbingOpen;
    const InProcessScan scan = ScanInProcess(folder.Path(), disturbing);
    EXPECT_EQ(scan.status, 0);
    EXPECT_EQ(scan.descriptorsAfter, scan.descriptorsBefore);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(scan.rows.listedCount, 2);
    EXPECT_EQ(scan.rows.SortedLines(), expected);
}

INSTANTIATE_TEST_SUITE_P(Seam, SwappedFile, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.label); });

}  // namespace
