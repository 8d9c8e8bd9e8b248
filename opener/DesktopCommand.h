#pragma once

#include <optional>
#include <string>
#include <vector>

// The command that an application's .desktop entry runs on one file.
namespace DesktopCommand {

// What the command line draws on: the entry's Exec line, its Name and Icon,
// and the entry's own file.
struct Entry {
    std::string exec;
    std::string name;
    std::string icon;
    std::string file;
};

// The arguments of entry's command for one file: each field code in the
// Exec line replaced, inside the line, by its text quoted for where it
// stands (see ExecQuoting), and only then the line split as the desktop
// splits it (quoting as in the shell). %f and %F stand for path, %u and %U
// for uri, %i for --icon and the icon (nothing without one), %c for the
// name, %k for the entry's file, %% for %; the deprecated codes for
// nothing. None when the line cannot be split, names no program, names it
// with a field code, or puts a code where no text can stand safely (just
// after a backslash).
std::optional<std::vector<std::string>> Arguments(const Entry& entry, const std::string& path,
                                                  const std::string& uri);

}  // namespace DesktopCommand
