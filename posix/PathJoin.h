#pragma once

#include <string>
#include <string_view>

// name within folder: the two joined by one "/", none added where folder
// already ends in one. An empty folder stands for the root.
std::string JoinPath(std::string_view folder, std::string_view name);
