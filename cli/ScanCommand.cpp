#include "cli/ScanCommand.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/Message.h"
#include "cli/Options.h"
#include "cli/RowStream.h"
#include "cli/RowTable.h"
#include "cli/UnreadNotes.h"
#include "posix/Folder.h"
#include "probe/FileAccess.h"
#include "probe/Scan.h"

namespace {

// Some listed file could not be read; its row is there all the same.
constexpr int kUnreadStatus = 1;
constexpr int kTroubleStatus = 2;

constexpr char kProgram[] = "morelle-scan";

int Fail(std::FILE* err, std::string_view message) {
    WriteMessage(err, kProgram, message);
    return kTroubleStatus;
}

std::string Reason(const std::string& what, const std::string& folder, int error) {
    return what + " " + folder + ": " + FileAccess::Reason(error);
}

// written is what writing the rows returned, with errno set when it failed;
// readError what the scan returned; anyNotRead whether a listed file could
// not be read. The rows are out before any message about the folder.
int Conclude(bool written, int readError, bool anyNotRead, const Options& options, std::FILE* err) {
    int status = anyNotRead ? kUnreadStatus : 0;
    if (!written) {
        status = Fail(err, std::string("cannot write the rows: ") + std::strerror(errno));
    }
    if (readError != 0) {
        status = Fail(err, Reason("cannot read", options.folder, readError));
    }
    return status;
}

// Keeps every row, sorts them, then prints them.
int ScanSortAndPrint(const Folder& folder, const Options& options, const ScanContext& context,
                     std::FILE* out, std::FILE* err) {
    UnreadNotes<RowTable> table(err);
    std::int32_t listedCount = 0;
    const int readError = ScanFolder(folder, table, listedCount, context);
    table.Sort(*options.sortColumn, options.reverse);
    return Conclude(table.Print(out), readError, table.AnyNotRead(), options, err);
}

// Prints the rows while the scan runs, in scan order, keeping only a few.
int ScanAndStream(const Folder& folder, const Options& options, const ScanContext& context,
                  std::FILE* out, std::FILE* err) {
    UnreadNotes<RowStream> stream(err, out);
    std::int32_t listedCount = 0;
    const int readError = ScanFolder(folder, stream, listedCount, context);
    return Conclude(stream.Finish(), readError, stream.AnyNotRead(), options, err);
}

}  // namespace

int RunScanCommand(int argc, char** argv, std::FILE* out, std::FILE* err,
                   const ScanContext& context) {
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const UsageError& error) {
        return ReportUsageError(err, kProgram, error.message);
    }
    if (options.help) {
        return PrintText(kUsage, "usage text", out, err, kProgram);
    }
    if (options.version) {
        return PrintText(kVersionLine, "version", out, err, kProgram);
    }
    const Folder folder = Folder::Enter(options.folder.c_str());
    if (!folder.IsOpen()) {
        return Fail(err, Reason("cannot enter", options.folder, folder.Error()));
    }
    return options.sortColumn ? ScanSortAndPrint(folder, options, context, out, err)
                              : ScanAndStream(folder, options, context, out, err);
}
