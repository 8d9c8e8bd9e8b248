#include "win32/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "win32/ProgramSearch.h"

namespace DesktopOpener {
namespace {

// Results as the system's shell call gives them.
constexpr HINSTANCE kStarted = 42;
constexpr HINSTANCE kOutOfResources = 0;
constexpr HINSTANCE kNoAssociation = 31;

// The spawn settings: the working directory, and a clean signal state (the
// GUI toolkit may block or ignore signals that the opener must not inherit).
class SpawnSettings {
  public:
    explicit SpawnSettings(LPCSTR directory) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
        if (directory != nullptr && *directory != '\0' && std::strcmp(directory, ".") != 0) {
            posix_spawn_file_actions_addchdir_np(&actions_, directory);
        }
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes_, &none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

  private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// Waits for the intermediate process, which forks the opener and exits at
// once; true when it did so.
bool IntermediateSucceeded(pid_t intermediate) {
    int status = 0;
    while (waitpid(intermediate, &status, 0) == -1) {
        if (errno != EINTR) {
            // Reaped by someone else (SIGCHLD ignored): it was started.
            return true;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

HINSTANCE Open(const std::string& target, LPCSTR directory) {
    const auto opener = ProgramSearch::OnPath("xdg-open");
    if (!opener) {
        return kNoAssociation;
    }
    const std::string argument = target.starts_with('/') ? target : "./" + target;
    // setsid -f forks the opener into a new session and exits without
    // waiting, so the opener is never a child of this process.
    const char* arguments[] = {"setsid", "-f", "--", opener->c_str(), argument.c_str(), nullptr};
    const SpawnSettings settings(directory);
    pid_t intermediate = 0;
    if (posix_spawnp(&intermediate, "setsid", settings.actions(), settings.attributes(),
                     const_cast<char* const*>(arguments), environ) != 0) {
        return kOutOfResources;
    }
    return IntermediateSucceeded(intermediate) ? kStarted : kOutOfResources;
}

}  // namespace DesktopOpener
