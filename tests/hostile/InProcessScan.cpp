#include "tests/hostile/InProcessScan.h"

#include <unistd.h>

#include "probe/Scan.h"

InProcessScan ScanInProcess(const std::string& folder) {
    InProcessScan scan;
    const Folder entered = Folder::Enter(folder.c_str());
    ::alarm(20);
    scan.descriptorsBefore = OpenDescriptors();
    scan.status = ScanFolder(entered, scan.rows, scan.listedCount);
    scan.descriptorsAfter = OpenDescriptors();
    ::alarm(0);
    return scan;
}
