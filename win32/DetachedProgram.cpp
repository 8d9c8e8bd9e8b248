#include "win32/DetachedProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <thread>

#include "win32/ProgramSearch.h"

namespace DetachedProgram {
namespace {

// The spawn settings: the working directory, a session of its own and a
// clean signal state.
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

// This program's environment with PATH cut down to its absolute entries.
class AbsolutePathEnvironment {
  public:
    AbsolutePathEnvironment() : path_("PATH=" + ProgramSearch::AbsolutePath()) {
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

// Reaps the program when it ends, on a thread of its own, so that the caller
// does not wait for it and it leaves no zombie behind.
void ReapWhenEnded(pid_t program) {
    try {
        std::thread([program] {
            while (waitpid(program, nullptr, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the program stays unreaped until this one ends.
    }
}

}  // namespace

bool Start(const std::string& program, const std::vector<std::string>& arguments,
           LPCSTR directory) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const SpawnSettings settings(directory);
    const AbsolutePathEnvironment environment;
    pid_t started = 0;
    if (posix_spawn(&started, program.c_str(), settings.actions(), settings.attributes(),
                    argv.data(), environment.get()) != 0) {
        return false;
    }
    ReapWhenEnded(started);
    return true;
}

}  // namespace DetachedProgram
