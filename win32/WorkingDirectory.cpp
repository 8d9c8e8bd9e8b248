#include "win32/WorkingDirectory.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "posix/AnswerWait.h"
#include "posix/Folder.h"
#include "win32/Volumes.h"

namespace {

std::map<std::string, std::string>& CurrentFolders() {
    static std::map<std::string, std::string> folders;
    return folders;
}

// Held while the working directory is changed, and while a change that
// answered only after its caller gave up is undone: the undo then puts
// back the folder that the last change made in time made current.
std::mutex& ChangeLock() {
    static std::mutex lock;
    return lock;
}

// Whether the process may change into folder, found by changing into it
// on a thread whose working directory is its own: that change, the call a
// share may leave unanswered, changes nothing shared however late it
// answers. 0, or the system's error number, or kCallDidNotAnswer. Where
// the thread cannot have a working directory of its own nothing is tried.
int TryChangingInto(const std::shared_ptr<const Folder>& folder) {
    const auto tried = std::make_shared<int>(0);
    const int status = CallWithinAnswerTime([folder, tried] {
        if (::unshare(CLONE_FS) == 0 && ::fchdir(folder->Fd()) != 0) {
            *tried = errno;
        }
    });
    return status != 0 ? status : *tried;
}

// Changes the working directory into folder within the answer time. A
// change that answers after that is undone at once: the caller has told
// the user it failed.
int ChangeInto(const std::shared_ptr<const Folder>& folder) {
    const auto changed = std::make_shared<int>(0);
    PendingCall change([folder, changed](const AnswerClaim& claim) {
        const std::lock_guard<std::mutex> lock(ChangeLock());
        const Descriptor before(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        *changed = ::fchdir(folder->Fd()) == 0 ? 0 : errno;
        if (!claim() && *changed == 0) {
            // Should the folder before be gone by now, the working directory
            // stays where the late change put it, and WorkingDirectoryPath
            // tells where that is.
            std::ignore = ::fchdir(before.Get());
        }
    });
    const int status = change.Wait();
    return status != 0 ? status : *changed;
}

}  // namespace

std::string WorkingDirectoryPath() {
    // getcwd with no buffer allocates one of the right size (glibc), so deep
    // folders have no length limit here.
    const std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
    return folder ? std::string(folder.get()) : std::string();
}

BOOL SetCurrentDirectoryA(LPCSTR pathName) {
    // The folder is entered first, then tried, then changed into, each
    // within the answer time: a share that does not answer leaves the
    // working directory as it was, also once it answers after all.
    const auto entered = std::make_shared<const Folder>(Folder::Enter(pathName));
    int status = entered->IsOpen() ? 0 : entered->Error();
    if (status == 0) {
        status = TryChangingInto(entered);
    }
    if (status == 0) {
        status = ChangeInto(entered);
    }
    if (status != 0) {
        errno = status;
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
