// A folder full of entries that could hang, crash or mislead a scan, scanned
// end to end by the real morelle-scan and in this process.
#include <gtest/gtest.h>

#include "tests/hostile/HostileFolder.h"
#include "tests/hostile/InProcessScan.h"
#include "tests/support/ChildRun.h"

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
    const InProcessScan scan = ScanInProcess(folder.Path());
    EXPECT_EQ(scan.status, 0);
    EXPECT_EQ(scan.descriptorsAfter, scan.descriptorsBefore);
    EXPECT_EQ(scan.rows.listedCount, static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(scan.rows.SortedLines(), expected);
}

}  // namespace
