/*
 * Finds the running program's folder: reads the /proc/self/exe link into a growing buffer, then
 * cuts the path at its last slash.
 */
#include "helpviewer/ProgramFolder.h"

#include <unistd.h>

#include <vector>

namespace ProgramFolder {
namespace {

std::optional<std::string> ProgramPath() {
    std::vector<char> buffer(256);
    while (true) {
        const auto length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return std::nullopt;
        }
        // A length equal to the buffer size may be cut short, so the buffer doubles and the link
        // is read again.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::optional<std::string> Get() {
    auto path = ProgramPath();
    if (!path) {
        return std::nullopt;
    }
    const auto lastSlash = path->rfind('/');
    if (lastSlash == std::string::npos) {
        return std::nullopt;
    }
    // A program at the root such as "/app" keeps "/" rather than an empty folder; "/usr/bin/app"
    // gives "/usr/bin".
    path->resize(lastSlash == 0 ? 1 : lastSlash);
    return path;
}

}  // namespace ProgramFolder
