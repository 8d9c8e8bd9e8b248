#pragma once

#include <cstdint>
#include <string>

#include "tests/hostile/RecordedRows.h"

// What a scan run in this process did.
struct InProcessScan {
    int status = -1;                // what ScanFolder returned
    std::int32_t listedCount = -1;  // the listed count it left
    RecordedRows rows;
    int descriptorsBefore = 0;  // descriptors open just before the scan
    int descriptorsAfter = 0;   // and just after it
};

// Scans folder in this process, under a watchdog
// alarm: a scan that hangs, or blocks on a FIFO or a device, ends the test
// program instead of stalling the suite.
InProcessScan ScanInProcess(const std::string& folder);
