/*
 * Searches the colon-separated folders of PATH, in order, for the first executable regular file
 * called name. When PATH is unset it searches "/bin:/usr/bin" instead.
 */
#include "win32/ProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "win32/FullPath.h"

namespace ProgramSearch {
namespace {

// The search list when PATH is not set, as the C library's own.
constexpr std::string_view kDefaultPath = "/bin:/usr/bin";

// stat follows symbolic links, so a link to an executable regular file counts. access checks
// execute permission for the real user.
bool IsExecutableFile(const std::string& path) {
    struct stat facts {};
    return stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::string> OnPath(std::string_view name) {
    const char* pathVariable = std::getenv("PATH");
    std::string_view folders = pathVariable != nullptr ? pathVariable : kDefaultPath;
    while (true) {
        const auto colon = folders.find(':');
        const auto folder = folders.substr(0, colon);
        // An empty entry means the working directory, so "a::b" tries a/name, then ./name, then
        // b/name.
        auto candidate =
            FullPath::Of(std::string(folder.empty() ? "." : folder) + "/" + std::string(name));
        if (candidate && IsExecutableFile(*candidate)) {
            return candidate;
        }
        // There is no colon after the last entry, so the search ends here.
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        folders.remove_prefix(colon + 1);
    }
}

}  // namespace ProgramSearch
