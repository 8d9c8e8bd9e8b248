// morelle-scan: the window's scan without the window. Surveys one folder
// and prints its rows on standard output.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/Options.h"
#include "cli/RowStream.h"
#include "cli/RowTable.h"
#include "probe/Scan.h"

namespace {

constexpr int kTroubleStatus = 2;

int Fail(const std::string& message) {
    std::fprintf(stderr, "morelle-scan: %s\n", message.c_str());
    return kTroubleStatus;
}

std::string Reason(const std::string& what, const std::string& folder, int error) {
    return what + " " + folder + ": " + std::strerror(error);
}

int FailToWrite() {
    return Fail(std::string("cannot write the rows: ") + std::strerror(errno));
}

// Keeps every row, sorts them, then prints them.
int ScanSortAndPrint(const Options& options) {
    RowTable table;
    std::int32_t listedCount = 0;
    if (const int error = ScanWorkingDirectory(table, listedCount); error != 0) {
        return Fail(Reason("cannot read", options.folder, error));
    }
    table.Sort(*options.sortColumn, options.reverse);
    return table.Print(stdout) ? 0 : FailToWrite();
}

// Prints the rows while the scan runs, in scan order, keeping only a few.
int ScanAndStream(const Options& options) {
    RowStream stream(stdout);
    std::int32_t listedCount = 0;
    if (const int error = ScanWorkingDirectory(stream, listedCount); error != 0) {
        return Fail(Reason("cannot read", options.folder, error));
    }
    return stream.Finish() ? 0 : FailToWrite();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const UsageError& error) {
        return Fail(error.message + " (see --help)");
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (::chdir(options.folder.c_str()) != 0) {
        return Fail(Reason("cannot enter", options.folder, errno));
    }
    return options.sortColumn ? ScanSortAndPrint(options) : ScanAndStream(options);
}
