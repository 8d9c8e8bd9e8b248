/*
 * Runs a program as a child, reads both of its outputs under a deadline and reports how it ended.
 * RunProgram turns copies of the arguments and environment into null-ended pointer arrays, makes
 * close-on-exec pipes and forks. The child changes folder and redirects its outputs before execve.
 * The parent closes its write ends, gathers output through Collect until both pipes close or time
 * runs out, kills the child on timeout and then reaps it. RunScan is RunProgram with the scanner's
 * path put first and this process's environment.
 */
#include "tests/support/ChildRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "posix/Descriptor.h"

extern char** environ;

namespace {

// The pointers point into texts, which must outlive them and not be resized; the final null ends
// the array as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Reads both pipes until both are closed or the deadline passes.
bool Collect(int outPipe, int errPipe, ChildResult& result,
             std::chrono::steady_clock::time_point deadline) {
    pollfd fds[2] = {{outPipe, POLLIN, 0}, {errPipe, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // poll waits no longer than the time left; an expired deadline or a poll error returns
        // false, and the caller then kills the child.
        if (left.count() <= 0 || ::poll(fds, 2, static_cast<int>(left.count())) < 0) {
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[65536];
            // A return of 0 means every writer has closed the pipe, and a negative one is an
            // error; either way that pipe is dropped.
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                // poll ignores an entry with a negative descriptor, so a closed pipe is no longer
                // watched.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

struct Pipe {
    Descriptor readEnd;
    Descriptor writeEnd;
};

Pipe MakePipe() {
    int ends[2];
    // With O_CLOEXEC no pipe end survives execve; the child keeps only the dup2 copies on
    // descriptors 1 and 2, which do not carry the flag.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    return {Descriptor(ends[0]), Descriptor(ends[1])};
}

// In the child: standard output to the pipe, or to the file outputTo.
bool RedirectOutput(int outPipe, const std::string& outputTo) {
    if (outputTo.empty()) {
        return ::dup2(outPipe, STDOUT_FILENO) >= 0;
    }
    // No O_CREAT or O_TRUNC: the file must already exist, and it is written from its start without
    // being emptied.
    const int file = ::open(outputTo.c_str(), O_WRONLY);
    return file >= 0 && ::dup2(file, STDOUT_FILENO) >= 0;
}

}  // namespace

ChildResult RunProgram(const std::vector<std::string>& arguments, const std::string& folder,
                       const std::vector<std::string>& environment, int watchdogSeconds,
                       const std::string& outputTo) {
    // Pointers needs mutable strings, hence the copies of the const arguments.
    std::vector<std::string> argumentCopy = arguments;
    std::vector<std::string> environmentCopy = environment;
    const std::vector<char*> argv = Pointers(argumentCopy);
    const std::vector<char*> envp = Pointers(environmentCopy);
    Pipe out = MakePipe();
    Pipe err = MakePipe();
    const pid_t child = ::fork();
    if (child == 0) {
        // Any failed step in the child, and a failed execve below, ends it with status 127 through
        // _exit.
        if (::chdir(folder.c_str()) != 0 || !RedirectOutput(out.writeEnd.Get(), outputTo) ||
            ::dup2(err.writeEnd.Get(), STDERR_FILENO) < 0) {
            ::_exit(127);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // The parent must drop its write ends, or the pipes would never reach end of file and Collect
    // would run until the deadline.
    out.writeEnd.Reset(-1);
    err.writeEnd.Reset(-1);
    ChildResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(watchdogSeconds);
    result.finished = Collect(out.readEnd.Get(), err.readEnd.Get(), result, deadline);
    if (!result.finished) {
        ::kill(child, SIGKILL);
    }
    out.readEnd.Reset(-1);
    err.readEnd.Reset(-1);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that died by a signal, including the watchdog's SIGKILL, reports -1.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> InheritedEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    return environment;
}

ChildResult RunScan(const std::vector<std::string>& arguments, const std::string& folder,
                    const std::string& outputTo) {
    std::vector<std::string> command{MORELLE_SCAN};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProgram(command, folder, InheritedEnvironment(), 20, outputTo);
}

std::vector<std::string> SortedLines(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each LF ends a line: "a\nb" gives "a", then "b<no LF>", which marks a last line that lacks
    // its LF.
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(out.substr(start, end - start));
    }
    if (start < out.size()) {
        lines.push_back(out.substr(start) + "<no LF>");
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}
