/*
 * Turns a bare help file name into a full path by trying each given folder in order and taking the
 * first regular file found there. ProgramFolders supplies those folders from the program's own
 * location, so the working directory is never one of them.
 */
#include "helpviewer/HelpFileSearch.h"

#include <sys/stat.h>

#include "helpviewer/ProgramFolder.h"
#include "posix/PathJoin.h"

namespace HelpFileSearch {
namespace {

bool IsRegularFile(const std::string& path) {
    struct stat facts {};
    // stat follows symbolic links, so a link to a regular file passes, while a folder or device of
    // that name does not.
    return stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode);
}

}  // namespace

std::optional<std::string> Find(std::string_view name, const std::vector<std::string>& folders) {
    // A name with a slash, or one that is "." or "..", could point outside the folder, so it is
    // refused before any folder is tried.
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") {
        return std::nullopt;
    }
    for (const auto& folder : folders) {
        auto candidate = JoinPath(folder, name);
        if (IsRegularFile(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::vector<std::string> ProgramFolders() {
    const auto folder = ProgramFolder::Get();
    if (!folder) {
        // With no program folder there are no folders at all, and Find then returns none for every
        // name.
        return {};
    }
    return {*folder, JoinPath(*folder, MORELLE_DATA_FROM_PROGRAM)};
}

}  // namespace HelpFileSearch
