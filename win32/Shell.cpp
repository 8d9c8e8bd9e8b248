#include "win32/Shell.h"

#include <cstring>
#include <utility>

#include "win32/DesktopOpener.h"
#include "win32/ErrorCodes.h"
#include "win32/TestReplacement.h"

using ShellExecuteFunction = std::function<HINSTANCE(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, int)>;

void SetShellExecuteForTesting(ShellExecuteFunction replacement) {
    TestReplacement<ShellExecuteFunction>() = std::move(replacement);
}

// The owner, the parameters (a document takes none) and the show command
// (the desktop decides how its program shows) do not reach the opener.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        int showCommand) {
    if (const auto& replacement = TestReplacement<ShellExecuteFunction>()) {
        return replacement(owner, verb, file, parameters, directory, showCommand);
    }
    if (verb != nullptr && std::strcmp(verb, "open") != 0) {
        return SE_ERR_NOASSOC;
    }
    if (file == nullptr || *file == '\0') {
        return ERROR_FILE_NOT_FOUND;
    }
    return DesktopOpener::Open(file, directory);
}
