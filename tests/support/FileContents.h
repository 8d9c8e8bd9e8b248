#pragma once

#include <string>

// Every byte of the file at path. Raises std::runtime_error when it cannot
// be opened.
std::string ContentsOf(const std::string& path);
