#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the help viewer looks for a help file.
namespace HelpFileSearch {

// The full path of the help file called name: in the first of folders that
// holds it, else in the working directory. The working directory is the
// folder being browsed, so a file there is taken only when the program has
// none of its own. A name with a folder in it is taken only as it stands.
// None when no regular file of that name is found.
std::optional<std::string> Find(std::string_view name, const std::vector<std::string>& folders);

// The folders of the running program's own help: the program's folder, then
// its installed data folder, which the build names relative to the program's
// folder.
std::vector<std::string> ProgramFolders();

}  // namespace HelpFileSearch
