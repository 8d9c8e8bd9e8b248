#include "win32/WorkingDirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>

#include "posix/AnswerWait.h"
#include "posix/Folder.h"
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
    // The folder is entered first, then changed into, each within the answer
    // time: a share that does not answer leaves the working directory as it
    // was.
    const auto entered = std::make_shared<Folder>(Folder::Enter(pathName));
    const auto changed = std::make_shared<int>(0);
    int status = entered->IsOpen() ? 0 : entered->Error();
    if (status == 0) {
        status = CallWithinAnswerTime(
            [entered, changed] { *changed = ::fchdir(entered->Fd()) == 0 ? 0 : errno; });
    }
    if (status != 0 || *changed != 0) {
        errno = status != 0 ? status : *changed;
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
