#include "opener/FileHead.h"

#include <memory>

#include "posix/AnswerWait.h"
#include "posix/ReadFull.h"
#include "posix/RegularFileOpen.h"
#include "win32/ErrorCodes.h"

namespace FileHead {
namespace {

// A file that may not be read, or one there is none to open: the two
// reasons a shell gives before it looks for a program.
DWORD ReasonFromErrno(int errnum) {
    return ErrorCodeFromErrno(errnum) == ERROR_ACCESS_DENIED ? ERROR_ACCESS_DENIED
                                                             : ERROR_FILE_NOT_FOUND;
}

// Read on the calling thread.
Head ReadHere(const std::string& path) {
    const RegularFileOpen::Opened opened =
        RegularFileOpen::Open(path, RegularFileOpen::Links::Follow);
    if (!opened.file.IsOpen()) {
        return {opened.error == 0 ? ERROR_FILE_NOT_FOUND : ReasonFromErrno(opened.error), {}};
    }
    std::string bytes(kHeadSize, '\0');
    bytes.resize(ReadFull::Read(opened.file.Get(), bytes.data(), bytes.size(), bytes.size()).count);
    return {0, std::move(bytes)};
}

}  // namespace

Head Read(const std::string& path) {
    const auto head = std::make_shared<Head>();
    const int status = CallWithinAnswerTime([head, path] { *head = ReadHere(path); });
    if (status != 0) {
        return {status == kCallDidNotAnswer ? ERROR_SEM_TIMEOUT : ERROR_FILE_NOT_FOUND, {}};
    }
    return std::move(*head);
}

}  // namespace FileHead
