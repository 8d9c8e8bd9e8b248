#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probe/Scan.h"
#include "tests/support/RowRecorder.h"
#include "tests/support/TempFolder.h"

// Scans folder into list in context, and list is to see the rows' contract
// kept; returns what the scan returned.
inline int Scan(const TempFolder& folder, RowRecorder& list,
                const ScanContext& context = ScanContext()) {
    const int status =
        ScanFolder(Folder::Enter(folder.Path().c_str()), list, list.listedCount, context);
    EXPECT_EQ(list.faults, std::vector<std::string>{});
    return status;
}
