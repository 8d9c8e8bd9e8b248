// morelle-scan: the window's scan without the window. Surveys one folder
// and prints its rows on standard output.
#include <unistd.h>

#include <cstdio>

#include "cli/ScanCommand.h"

// The output ends here, for whoever reads it: a file system call left
// hanging by the scan may keep one of the process's threads in the kernel
// past the exit, and with it the descriptors the threads share.
int main(int argc, char** argv) {
    const int status = RunScanCommand(argc, argv, stdout, stderr);
    std::fflush(stdout);
    std::fflush(stderr);
    ::close(STDOUT_FILENO);
    ::close(STDERR_FILENO);
    return status;
}
