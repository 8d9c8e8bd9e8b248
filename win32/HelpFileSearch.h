#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the help viewer looks for a help file.
namespace HelpFileSearch {

// The full path of the help file called name: in the working directory,
// else in the first of folders that holds it. A name with a folder in it is
// taken only as it stands. None when no regular file of that name is found.
std::optional<std::string> Find(std::string_view name, const std::vector<std::string>& folders);

// The folders beside the running program where its help can lie: the
// program's own folder, then share/morelle beside it, where an installed
// program keeps its data (/usr/bin/morelle: /usr/share/morelle).
std::vector<std::string> ProgramFolders();

}  // namespace HelpFileSearch
