#pragma once

#include <optional>
#include <string>
#include <string_view>

// Finding a program by name on the PATH, as a shell would.
namespace ProgramSearch {

// The full path of the first executable regular file called name in the
// folders of PATH (an empty entry is the working directory); none when there
// is no such file.
std::optional<std::string> OnPath(std::string_view name);

}  // namespace ProgramSearch
