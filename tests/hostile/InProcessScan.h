#pragma once

#include <cstdint>
#include <string>

#include "probe/ScanContext.h"
#include "tests/support/RowRecorder.h"
#include "tests/support/ThreadCount.h"

// What a scan run in this process did.
struct InProcessScan {
    int status = -1;  // what ScanFolder returned
    RowRecorder rows;
    int descriptorsBefore = 0;  // descriptors open just before the scan
    int descriptorsAfter = 0;   // and just after it
    int threadsBefore = 0;      // the process's threads just before the scan
    int threadsAfter = 0;       // and just after it
};

// Scans folder in this process in context, under a watchdog alarm: a scan that hangs,
// or blocks on a FIFO or a device, ends the test program instead of stalling
// the suite. The rows are to keep their contract.
InProcessScan ScanInProcess(const std::string& folder, const ScanContext& context = ScanContext());

// How many descriptors this process holds open.
int OpenDescriptors();
