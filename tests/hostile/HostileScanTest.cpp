// A folder full of entries that could hang, crash or mislead a scan, scanned
// end to end by the real morelle-scan and in this process.
#include <gtest/gtest.h>
#include <unistd.h>

#include "probe/Scan.h"
#include "tests/hostile/ChildRun.h"
#include "tests/hostile/HostileFolder.h"
#include "tests/hostile/RecordedRows.h"

namespace {

class HostileScan : public ::testing::Test {
  protected:
    TempFolder folder;
    std::vector<std::string> expected = BuildHostileFolder(folder);
};

TEST_F(HostileScan, CommandLineListsEachRegularFileOnceAndNothingElse) {
    const ChildResult run = RunScan({folder.Path()});
    ASSERT_TRUE(run.finished) << "morelle-scan did not end";
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(SortedLines(run.out), expected);
}

TEST_F(HostileScan, ScanInProcessGivesTheSameRowsAndLeavesNoDescriptorOpen) {
    WorkingDirectory inside(folder.Path());
    ::alarm(20);  // a hang ends the test program instead of stalling the suite
    const int before = OpenDescriptors();
    RecordedRows rows;
    std::int32_t listedCount = -1;
    EXPECT_EQ(ScanWorkingDirectory(rows, listedCount), 0);
    EXPECT_EQ(OpenDescriptors(), before);
    ::alarm(0);
    EXPECT_EQ(listedCount, static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(rows.SortedLines(), expected);
}

}  // namespace
