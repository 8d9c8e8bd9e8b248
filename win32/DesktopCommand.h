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

// The arguments of entry's command for one file: the Exec line split as the
// desktop splits it (quoting as in the shell), its field codes replaced: %f
// and %F by path, %u and %U by uri, each as the bytes given; %i by --icon and
// the icon (nothing without one), %c by the name, %k by the entry's file,
// %% by %; the deprecated codes by nothing. None when the line cannot be
// split, names no program, or names it with a field code.
std::optional<std::vector<std::string>> Arguments(const Entry& entry, const std::string& path,
                                                  const std::string& uri);

}  // namespace DesktopCommand
