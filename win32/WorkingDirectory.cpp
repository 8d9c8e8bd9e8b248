#include "win32/WorkingDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "win32/Volumes.h"

namespace {

std::map<std::string, std::string>& CurrentFolders() {
    static std::map<std::string, std::string> folders;
    return folders;
}

}  // namespace

std::string WorkingDirectoryPath() {
    // getcwd with no buffer allocates one of the right size (glibc), so deep
    // folders have no length limit here.
    const std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
    return folder ? std::string(folder.get()) : std::string();
}

BOOL SetCurrentDirectoryA(LPCSTR pathName) {
    if (chdir(pathName) != 0) {
        return 0;
    }
    const std::string folder = WorkingDirectoryPath();
    if (!folder.empty()) {
        CurrentFolders()[VolumeOfPath(folder)] = folder;
    }
    return 1;
}

std::string CurrentFolderOfVolume(const std::string& root) {
    const std::string folder = WorkingDirectoryPath();
    if (!folder.empty() && VolumeOfPath(folder) == root) {
        return folder;
    }
    const auto remembered = CurrentFolders().find(root);
    return remembered != CurrentFolders().end() ? remembered->second : root;
}
