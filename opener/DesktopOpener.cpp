#include "opener/DesktopOpener.h"

#include <sys/wait.h>

#include <utility>

#include "opener/DetachedProgram.h"
#include "opener/ProgramSearch.h"
#include "win32/ErrorCodes.h"

namespace DesktopOpener {
namespace {

// The opener's exit statuses: it opened the file, the file did not exist,
// no tool it knows of could open it.
constexpr int kOpened = 0;
constexpr int kFileMissing = 2;
constexpr int kNoMethod = 3;

// Why the opener did not open the file, from its wait status; 0 when it did.
HINSTANCE Failure(int status) {
    if (!WIFEXITED(status)) {
        return SE_ERR_ASSOCINCOMPLETE;
    }
    switch (WEXITSTATUS(status)) {
        case kOpened:
            return 0;
        case kFileMissing:
            return ERROR_FILE_NOT_FOUND;
        case kNoMethod:
            return SE_ERR_NOASSOC;
        default:
            return SE_ERR_ASSOCINCOMPLETE;
    }
}

}  // namespace

HINSTANCE Open(const std::string& target, LPCSTR directory, WhenFailed whenFailed) {
    const auto opener = ProgramSearch::OnPath("xdg-open");
    if (!opener) {
        return SE_ERR_NOASSOC;
    }
    const std::string argument = target.starts_with('/') ? target : "./" + target;
    const auto whenEnded = [whenFailed = std::move(whenFailed)](int status) {
        if (const HINSTANCE reason = Failure(status); reason != 0 && whenFailed) {
            whenFailed(reason);
        }
    };
    if (!DetachedProgram::Start(*opener, {*opener, argument}, directory, whenEnded)) {
        return SHELL_OUT_OF_RESOURCES;
    }
    return SHELL_STARTED;
}

}  // namespace DesktopOpener
