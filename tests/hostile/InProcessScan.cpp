#include "tests/hostile/InProcessScan.h"

#include <unistd.h>

#include "probe/Scan.h"
#include "tests/support/TempFolder.h"

InProcessScan ScanInProcess(const std::string& folder) {
    InProcessScan scan;
    const WorkingDirectory inside(folder);
    ::alarm(20);
    scan.descriptorsBefore = OpenDescriptors();
    scan.status = ScanWorkingDirectory(scan.rows, scan.listedCount);
    scan.descriptorsAfter = OpenDescriptors();
    ::alarm(0);
    return scan;
}
