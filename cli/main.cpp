// morelle-scan: the window's scan without the window. Surveys one folder
// and prints its rows on standard output.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "cli/Options.h"
#include "cli/ScanCommand.h"

namespace {

int PrintVersion() {
    if (std::fputs(kVersionLine, stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "morelle-scan: cannot write the version: %s\n", std::strerror(errno));
        return 2;
    }
    return 0;
}

}  // namespace

// --version on its own is answered here; every other command line, --version
// among other arguments included, is the scan command's to read and refuse.
int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        return PrintVersion();
    }
    return RunScanCommand(argc, argv, stdout, stderr);
}
