#include "opener/Shell.h"

#include <cstring>
#include <string>
#include <utility>

#include "opener/DesktopApplication.h"
#include "opener/DesktopOpener.h"
#include "opener/ShellMessage.h"
#include "posix/PathJoin.h"
#include "win32/ErrorCodes.h"
#include "win32/TestReplacement.h"

using ShellExecuteFunction = std::function<HINSTANCE(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, int)>;

void SetShellExecuteForTesting(ShellExecuteFunction replacement) {
    TestReplacement<ShellExecuteFunction>() = std::move(replacement);
}

namespace {

// The file's path as the opened program is to receive it: file itself when
// it names a folder from the root or the directory is the current one, else
// file within directory.
std::string PathIn(const std::string& file, LPCSTR directory) {
    if (file.starts_with('/') || directory == nullptr || *directory == '\0' ||
        std::strcmp(directory, ".") == 0) {
        return file;
    }
    return JoinPath(directory, file);
}

// Opens the file with the desktop's default application for its type, or,
// on a desktop that registers no application at all, through the desktop
// opener, which may know other ways; should the opener then fail, the box
// says why once it has ended. (Whether the desktop registers any is asked
// only when no application opened the file: the question reads every
// registered application's entry.) A file that did not answer in time is
// handed to no program at all.
HINSTANCE Open(const std::string& file, LPCSTR directory) {
    const std::string path = PathIn(file, directory);
    const HINSTANCE result = DesktopApplication::Open(path);
    if (result > SHELL_MAX_ERROR || result == SE_ERR_DDETIMEOUT ||
        DesktopApplication::AnyRegistered()) {
        return result;
    }
    return DesktopOpener::Open(file, directory,
                               [path](HINSTANCE reason) { ShellMessage::Show(path, reason); });
}

}  // namespace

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
    const HINSTANCE result = Open(file, directory);
    if (result <= SHELL_MAX_ERROR) {
        ShellMessage::Show(PathIn(file, directory), result);
    }
    return result;
}
