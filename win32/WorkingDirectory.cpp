#include "win32/WorkingDirectory.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>

#include "win32/Volumes.h"

namespace {

std::map<std::string, std::string>& CurrentFolders() {
    static std::map<std::string, std::string> folders;
    return folders;
}

// The working directory, or empty when it cannot be read (removed, or its
// path is longer than the system allows).
std::string WorkingDirectory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

}  // namespace

BOOL SetCurrentDirectoryA(LPCSTR pathName) {
    if (chdir(pathName) != 0) {
        return 0;
    }
    const std::string folder = WorkingDirectory();
    if (!folder.empty()) {
        CurrentFolders()[VolumeOfPath(folder)] = folder;
    }
    return 1;
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
    const std::string folder = WorkingDirectory();
    if (folder.empty()) {
        return 0;
    }
    if (folder.size() + 1 > bufferLength) {
        return static_cast<DWORD>(folder.size() + 1);
    }
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return static_cast<DWORD>(folder.size());
}

std::string CurrentFolderOfVolume(const std::string& root) {
    const std::string folder = WorkingDirectory();
    if (!folder.empty() && VolumeOfPath(folder) == root) {
        return folder;
    }
    const auto remembered = CurrentFolders().find(root);
    return remembered != CurrentFolders().end() ? remembered->second : root;
}
