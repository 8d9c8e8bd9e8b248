// Reading the folder ahead and hinting the files to come changes no row:
// the same rows in the same order, from a folder of every hostile kind of
// entry and from one of many more files than the scan reads ahead, with no
// descriptor left open.
#include <gtest/gtest.h>

#include <string>

#include "probe/HeaderPrefetch.h"
#include "tests/hostile/HostileFolder.h"
#include "tests/hostile/InProcessScan.h"
#include "tests/support/ImageBytes.h"

namespace {

class ReadAhead : public ::testing::Test {
  protected:
    void TearDown() override {
        HeaderPrefetch::SetModeForMeasuring(HeaderPrefetch::Mode::WhenRowsWait);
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

}  // namespace
