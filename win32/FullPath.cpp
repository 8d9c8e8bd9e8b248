/*
 * Joins a relative name to the working directory, and answers GetFullPathNameA on top of that with
 * the Windows buffer-size convention.
 */
#include "win32/FullPath.h"

#include <cstring>
#include <limits>

#include "posix/PathJoin.h"
#include "win32/WorkingDirectory.h"

namespace FullPath {

std::optional<std::string> Of(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    if (name.front() == '/') {
        return std::string(name);
    }
    const auto folder = WorkingDirectoryPath();
    if (folder.empty()) {
        return std::nullopt;
    }
    return JoinPath(folder, name);
}

}  // namespace FullPath

DWORD GetFullPathNameA(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
    if (fileName == nullptr) {
        return 0;
    }
    const auto path = FullPath::Of(fileName);
    // A path whose length plus its zero byte would not fit a DWORD is refused.
    if (!path || path->size() >= std::numeric_limits<DWORD>::max()) {
        return 0;
    }
    const auto length = static_cast<DWORD>(path->size());
    // Example: a 10-byte path with bufferLength 10 returns 11, the size including the zero byte.
    if (buffer == nullptr || length >= bufferLength) {
        return length + 1;
    }
    std::memcpy(buffer, path->data(), length);
    buffer[length] = '\0';
    // For "/a/", the last slash is at 2 and the length is 3, so filePart is null.
    if (filePart != nullptr) {
        const auto lastSlash = path->rfind('/');
        *filePart = lastSlash + 1 < length ? buffer + lastSlash + 1 : nullptr;
    }
    return length;
}
