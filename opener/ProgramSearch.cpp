/*
 * Splits PATH, or the default list when it is unset, on colons and keeps only the entries that
 * begin with '/'. AbsolutePath joins those entries back into a search list, and OnPath tries each
 * one for an executable regular file with the given name. Find checks a full path directly,
 * refuses any other name that contains a slash, and hands bare names to OnPath.
 */
#include "opener/ProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace ProgramSearch {
namespace {

// The search list when PATH is not set, as the C library's own.
constexpr std::string_view kDefaultPath = "/bin:/usr/bin";

// stat follows links, so a link to an executable regular file passes; access then asks whether
// this process may run it.
bool IsExecutableFile(const std::string& path) {
    struct stat facts {};
    return stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

std::vector<std::string_view> AbsoluteEntries() {
    const char* pathVariable = std::getenv("PATH");
    std::string_view folders = pathVariable != nullptr ? pathVariable : kDefaultPath;
    std::vector<std::string_view> entries;
    // For example, "/bin::.:/usr/bin" yields "/bin" and "/usr/bin", because the empty and "."
    // entries fail the '/' test; a PATH of "" yields no entries.
    while (true) {
        const auto colon = folders.find(':');
        const auto folder = folders.substr(0, colon);
        if (folder.starts_with('/')) {
            entries.push_back(folder);
        }
        if (colon == std::string_view::npos) {
            return entries;
        }
        folders.remove_prefix(colon + 1);
    }
}

}  // namespace

std::string AbsolutePath() {
    std::string path;
    for (const auto folder : AbsoluteEntries()) {
        if (!path.empty()) {
            path.push_back(':');
        }
        path.append(folder);
    }
    return path;
}

std::optional<std::string> OnPath(std::string_view name) {
    // Folders are tried in PATH order, and the first match wins.
    for (const auto folder : AbsoluteEntries()) {
        auto candidate = std::string(folder) + "/" + std::string(name);
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Find(const std::string& command) {
    if (command.starts_with('/')) {
        return IsExecutableFile(command) ? std::optional(command) : std::nullopt;
    }
    // For example, "tools/run" would resolve against the working directory, so it finds nothing.
    if (command.find('/') != std::string::npos) {
        return std::nullopt;
    }
    return OnPath(command);
}

}  // namespace ProgramSearch
