#pragma once

#include <string>
#include <vector>

// The names in folder, "." and ".." aside, in the order the file system
// gives them. Raises std::runtime_error when the folder cannot be read.
std::vector<std::string> EntryNames(const std::string& folder);

// The same sorted, each ended by a newline.
std::string NamesIn(const std::string& folder);
