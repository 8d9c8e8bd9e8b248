#pragma once

#include <string>

// The names in folder, "." and ".." aside, sorted, each ended by a newline.
std::string NamesIn(const std::string& folder);
