#include "win32/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "win32/ErrorCodes.h"
#include "win32/ProgramSearch.h"

namespace DesktopOpener {
namespace {

constexpr HINSTANCE kStarted = 42;
static_assert(kStarted > SHELL_MAX_ERROR);

// The spawn settings: the working directory, a session of its own (so that
// the opener outlives this program and a terminal's signals to it), and a
// clean signal state (the GUI toolkit may block or ignore signals that the
// opener must not inherit).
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
        posix_spawnattr_setflags(
            &attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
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

// This program's environment with PATH cut down to its absolute entries: the
// opener looks up programs of its own, in the folder it runs in.
class OpenerEnvironment {
  public:
    OpenerEnvironment() : path_("PATH=" + ProgramSearch::AbsolutePath()) {
        for (char** entry = environ; *entry != nullptr; ++entry) {
            pointers_.push_back(std::strncmp(*entry, "PATH=", 5) == 0 ? path_.data() : *entry);
        }
        pointers_.push_back(nullptr);
    }

    char* const* get() const { return pointers_.data(); }

  private:
    std::string path_;
    std::vector<char*> pointers_;
};

// Reaps the opener when it ends, on a thread of its own, so that the caller
// does not wait for it and it leaves no zombie behind.
void ReapWhenEnded(pid_t opener) {
    try {
        std::thread([opener] {
            while (waitpid(opener, nullptr, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the opener stays unreaped until this program ends.
    }
}

}  // namespace

HINSTANCE Open(const std::string& target, LPCSTR directory) {
    const auto opener = ProgramSearch::OnPath("xdg-open");
    if (!opener) {
        return SE_ERR_NOASSOC;
    }
    const std::string argument = target.starts_with('/') ? target : "./" + target;
    const char* arguments[] = {opener->c_str(), argument.c_str(), nullptr};
    const SpawnSettings settings(directory);
    const OpenerEnvironment environment;
    pid_t started = 0;
    if (posix_spawn(&started, opener->c_str(), settings.actions(), settings.attributes(),
                    const_cast<char* const*>(arguments), environment.get()) != 0) {
        return SHELL_OUT_OF_RESOURCES;
    }
    ReapWhenEnded(started);
    return kStarted;
}

}  // namespace DesktopOpener
