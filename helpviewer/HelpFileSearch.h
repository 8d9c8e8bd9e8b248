#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the help viewer looks for a help file.
namespace HelpFileSearch {

// The full path of the help file called name in the first of folders that
// holds it as a regular file; none when none does. Nothing else is looked
// at: the working directory is the folder being browsed, and a page there is
// never shown, nor is a name with a folder in it taken.
std::optional<std::string> Find(std::string_view name, const std::vector<std::string>& folders);

// The folders of the running program's own help: the program's folder, then
// its installed data folder, which the build names relative to the program's
// folder.
std::vector<std::string> ProgramFolders();

}  // namespace HelpFileSearch
