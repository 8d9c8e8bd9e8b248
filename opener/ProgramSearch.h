#pragma once

#include <optional>
#include <string>
#include <string_view>

// Finding a program by name on the PATH, in its absolute folders only: an
// empty or relative entry would find programs in whatever folder is the
// working directory, and that is the folder being browsed.
namespace ProgramSearch {

// The entries of PATH that name a folder from the root, in their order
// ("/bin:/usr/bin" when PATH is not set, as the C library's own).
std::string AbsolutePath();

// The full path of the first executable regular file called name in the
// folders of AbsolutePath(); none when there is no such file.
std::optional<std::string> OnPath(std::string_view name);

// The program that a command names: a full path as it is, when it is an
// executable regular file; a bare name as OnPath finds it; never a path
// relative to the working directory.
std::optional<std::string> Find(const std::string& command);

}  // namespace ProgramSearch
