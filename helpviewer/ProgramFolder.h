#pragma once

#include <optional>
#include <string>

// The folder that holds the running program.
namespace ProgramFolder {

// The folder of /proc/self/exe, as bytes; none when it cannot be read.
std::optional<std::string> Get();

}  // namespace ProgramFolder
