// alternate_runs: times several commands side by side. Each round runs every
// command once, in turn, so that a change in the machine's load falls on all
// of them alike; after warm-up rounds (which also fill the page cache) it
// prints each command's median and fastest wall time, its median against
// the first command's, and its median user and system CPU time. Standard output of the commands
// goes to /dev/null.
//
//   alternate_runs [--cold] ROUNDS -- LABEL [VAR=VALUE...] PROGRAM [ARG...] -- LABEL ...
//
// --cold (root only): no warm-up rounds; the page cache, dentries and inodes
// are dropped before every run, so each reads the disk as a first scan
// after boot would, and each command's ratio in every round is printed too.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/DropCaches.h"

extern char** environ;

namespace {

constexpr int kWarmUpRounds = 2;

struct Command {
    std::string label;
    std::size_t base = 0;  // the command this one's ratio is taken against
    // VAR=VALUE texts and the program's arguments, as they stand in this
    // program's own argument vector.
    std::vector<char*> environment;
    std::vector<char*> arguments;
    std::vector<double> milliseconds;
    std::vector<double> userMilliseconds;
    std::vector<double> systemMilliseconds;
};

[[noreturn]] void Usage() {
    std::fputs(
        "usage: alternate_runs [--cold] ROUNDS -- LABEL [VAR=VALUE...] PROGRAM [ARG...] [-- ...]\n",
        stderr);
    std::exit(2);
}

// A command from LABEL or LABEL:BASE, BASE being the label of one of the
// commands before it.
Command NamedCommand(const std::string& name, const std::vector<Command>& before) {
    Command command;
    const std::size_t colon = name.find(':');
    command.label = name.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string base = name.substr(colon + 1);
        const auto found = std::find_if(before.begin(), before.end(),
                                        [&base](const Command& c) { return c.label == base; });
        if (found == before.end()) {
            std::fprintf(stderr, "alternate_runs: no command %s before %s\n", base.c_str(),
                         command.label.c_str());
            std::exit(2);
        }
        command.base = static_cast<std::size_t>(found - before.begin());
    }
    return command;
}

std::vector<Command> ParseCommands(int first, int argc, char** argv) {
    std::vector<Command> commands;
    for (int i = first; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            if (i + 1 >= argc) {
                Usage();
            }
            commands.push_back(NamedCommand(argv[++i], commands));
        } else if (commands.empty()) {
            Usage();
        } else if (commands.back().arguments.empty() && std::strchr(argv[i], '=') != nullptr) {
            commands.back().environment.push_back(argv[i]);
        } else {
            commands.back().arguments.push_back(argv[i]);
        }
    }
    for (const Command& command : commands) {
        if (command.arguments.empty()) {
            Usage();
        }
    }
    return commands;
}

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

struct Times {
    double wall;
    double user;
    double system;
};

// Runs command once with standard output on /dev/null; returns the wall time
// from the spawn to the end of the wait and the child's CPU times, in
// milliseconds.
Times RunOnce(Command& command) {
    std::vector<char*> envp(command.environment);
    for (char** variable = environ; *variable != nullptr; ++variable) {
        envp.push_back(*variable);
    }
    envp.push_back(nullptr);
    std::vector<char*> argv(command.arguments);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::fprintf(stderr, "alternate_runs: cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "alternate_runs: %s failed\n", command.label.c_str());
        std::exit(1);
    }
    return Times{std::chrono::duration<double, std::milli>(end - start).count(),
                 Milliseconds(usage.ru_utime), Milliseconds(usage.ru_stime)};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const bool cold = argc > 1 && std::strcmp(argv[1], "--cold") == 0;
    const int first = cold ? 2 : 1;
    if (argc < first + 3) {
        Usage();
    }
    const int rounds = std::atoi(argv[first]);
    std::vector<Command> commands = ParseCommands(first + 1, argc, argv);
    if (rounds < 1 || commands.empty()) {
        Usage();
    }
    const int warmUpRounds = cold ? 0 : kWarmUpRounds;
    for (int round = 0; round < warmUpRounds + rounds; ++round) {
        for (Command& command : commands) {
            if (cold) {
                DropCaches();
            }
            const Times times = RunOnce(command);
            if (round >= warmUpRounds) {
                command.milliseconds.push_back(times.wall);
                command.userMilliseconds.push_back(times.user);
                command.systemMilliseconds.push_back(times.system);
            }
        }
    }
    std::printf("%-24s %10s %10s %7s %9s %9s\n", "command", "median ms", "fastest ms", "ratio",
                "user ms", "sys ms");
    for (const Command& command : commands) {
        const std::vector<double>& base = commands[command.base].milliseconds;
        std::vector<double> ratios;
        for (std::size_t round = 0; round < base.size(); ++round) {
            ratios.push_back(command.milliseconds[round] / base[round]);
        }
        std::printf("%-24s %10.2f %10.2f %7.3f %9.1f %9.1f\n", command.label.c_str(),
                    Median(command.milliseconds),
                    *std::min_element(command.milliseconds.begin(), command.milliseconds.end()),
                    Median(ratios), Median(command.userMilliseconds),
                    Median(command.systemMilliseconds));
        if (cold && &command != &commands[command.base]) {
            std::printf("%24s", "ratio per round:");
            for (const double ratio : ratios) {
                std::printf(" %.3f", ratio);
            }
            std::printf("\n");
        }
    }
    return 0;
}
