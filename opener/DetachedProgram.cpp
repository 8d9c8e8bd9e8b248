#include "opener/DetachedProgram.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "opener/ProgramSearch.h"
#include "posix/Descriptor.h"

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

// Where the end of a program is told: the thread that reaps it writes the
// wait status to one end of a socket pair, and the event loop hears of it at
// the other. A socket, not a pipe: a write after the listening end is gone
// (the application ended first) fails instead of raising SIGPIPE.
struct EndReport {
    Descriptor writer;  // the reaping thread's
    Descriptor reader;  // the event loop's
};

std::unique_ptr<EndReport> OpenEndReport() {
    int ends[2];
    if (QCoreApplication::instance() == nullptr ||
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return nullptr;
    }
    auto report = std::make_unique<EndReport>();
    report->reader.Reset(ends[0]);
    report->writer.Reset(ends[1]);
    return report;
}

// Calls whenEnded from the event loop once the status arrives at reader.
// The notifier belongs to the application: should it end first, the reader
// is closed with it and nothing is called.
void ListenForEnd(Descriptor reader, WhenEnded whenEnded) {
    auto* notifier =
        new QSocketNotifier(reader.Get(), QSocketNotifier::Read, QCoreApplication::instance());
    auto held = std::make_shared<Descriptor>(std::move(reader));
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, held, whenEnded = std::move(whenEnded)] {
                         notifier->setEnabled(false);
                         notifier->deleteLater();
                         int status = 0;
                         if (recv(held->Get(), &status, sizeof status, MSG_WAITALL) ==
                             static_cast<ssize_t>(sizeof status)) {
                             whenEnded(status);
                         }
                     });
}

// Reaps the program when it ends, on a thread of its own, so that the caller
// does not wait for it and it leaves no zombie behind; then writes its wait
// status to writer, when open.
void ReapWhenEnded(pid_t program, Descriptor writer) {
    try {
        std::thread([program, writer = std::move(writer)] {
            int status = 0;
            pid_t ended = -1;
            while ((ended = waitpid(program, &status, 0)) == -1 && errno == EINTR) {
            }
            if (ended == program && writer.IsOpen()) {
                send(writer.Get(), &status, sizeof status, MSG_NOSIGNAL);
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the program stays unreaped until this one ends.
    }
}

}  // namespace

bool Start(const std::string& program, const std::vector<std::string>& arguments, LPCSTR directory,
           WhenEnded whenEnded) {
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
    std::unique_ptr<EndReport> report = whenEnded ? OpenEndReport() : nullptr;
    if (report) {
        ListenForEnd(std::move(report->reader), std::move(whenEnded));
        ReapWhenEnded(started, std::move(report->writer));
    } else {
        ReapWhenEnded(started, Descriptor());
    }
    return true;
}

}  // namespace DetachedProgram
