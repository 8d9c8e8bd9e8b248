/*
 * Runs ScanFolder in this process and records its status and rows, with the descriptors and
 * threads counted just before and after it.
 */
#include "tests/hostile/InProcessScan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "probe/Scan.h"
#include "tests/support/NamesIn.h"
#include "tests/support/ThreadCount.h"

InProcessScan ScanInProcess(const std::string& folder, const ScanContext& context) {
    InProcessScan scan;
    const Folder entered = Folder::Enter(folder.c_str());
    ::alarm(20);
    scan.descriptorsBefore = OpenDescriptors();
    scan.threadsBefore = ProcessThreads();
    scan.status = ScanFolder(entered, scan.rows, scan.rows.listedCount, context);
    scan.threadsAfter = ProcessThreads();
    scan.descriptorsAfter = OpenDescriptors();
    ::alarm(0);
    // Every call also checks that the rows recorded no fault.
    EXPECT_EQ(scan.rows.faults, std::vector<std::string>{}) << folder;
    return scan;
}

int OpenDescriptors() {
    const std::string names = NamesIn("/proc/self/fd");
    // The listing holds one name per line, so counting line ends counts the entries.
    return static_cast<int>(std::count(names.begin(), names.end(), '\n'));
}
