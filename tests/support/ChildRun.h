#pragma once

#include <string>
#include <vector>

// What a program run left behind.
struct ChildResult {
    bool finished = false;  // false when the watchdog had to kill it
    int exitStatus = -1;    // its exit status; -1 when it died by a signal
    std::string out;
    std::string err;
};

// Runs arguments[0] with the arguments as they are (no shell), in folder,
// with exactly the environment given, and collects both outputs; standard
// output goes to the file outputTo instead when one is named (then out stays
// empty). A run that is not over after watchdogSeconds is killed and
// reported as not finished: a hang becomes a failure without the test ever
// asserting a time.
ChildResult RunProgram(const std::vector<std::string>& arguments, const std::string& folder,
                       const std::vector<std::string>& environment, int watchdogSeconds = 20,
                       const std::string& outputTo = "");

// This process's environment, for a run that needs nothing special.
std::vector<std::string> InheritedEnvironment();

// Runs the real morelle-scan with the arguments after the program's name,
// in folder, with this process's environment; outputTo as for RunProgram.
ChildResult RunScan(const std::vector<std::string>& arguments, const std::string& folder = "/",
                    const std::string& outputTo = "");

// The output's lines, each without its LF, in byte order.
std::vector<std::string> SortedLines(const std::string& out);
