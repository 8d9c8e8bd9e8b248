/*
 * Opens a file with the desktop's default opener by starting xdg-open detached, and maps each
 * failure to a shell error code.
 */
#include "win32/DesktopOpener.h"

#include "win32/DetachedProgram.h"
#include "win32/ErrorCodes.h"
#include "win32/ProgramSearch.h"

namespace DesktopOpener {

HINSTANCE Open(const std::string& target, LPCSTR directory) {
    const auto opener = ProgramSearch::OnPath("xdg-open");
    if (!opener) {
        return SE_ERR_NOASSOC;
    }
    // For example, a target named "-x" reaches xdg-open as "./-x".
    const std::string argument = target.starts_with('/') ? target : "./" + target;
    if (!DetachedProgram::Start(*opener, {*opener, argument}, directory)) {
        return SHELL_OUT_OF_RESOURCES;
    }
    return SHELL_STARTED;
}

}  // namespace DesktopOpener
