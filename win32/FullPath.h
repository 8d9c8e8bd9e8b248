#pragma once

#include <optional>
#include <string>
#include <string_view>

// Full paths against the working directory, as bytes.
namespace FullPath {

// The working directory joined with name, or name itself when it begins
// with "/". Nothing is folded: with symbolic links, "a/../b" need not be
// "b". None when name is empty or the working directory cannot be read.
std::optional<std::string> Of(std::string_view name);

}  // namespace FullPath
