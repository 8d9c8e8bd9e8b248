#pragma once

#include <string>
#include <vector>

// The names in a folder that the file-system panes show, sorted with the
// letters a to z taken as capitals. Names beginning with "." are hidden and
// left out. Symbolic links count as what they point to.

// The subfolders of folder.
std::vector<std::string> SubfolderNames(const std::string& folder);

// The regular files of folder; FIFOs, sockets, devices and dangling links
// are system entries and left out.
std::vector<std::string> RegularFileNames(const std::string& folder);
