/*
 * Lists a folder's entry names with readdir, leaving out "." and "..". NamesIn sorts them and ends
 * each with a newline, so a whole listing can be compared as one string.
 */
#include "tests/support/NamesIn.h"

#include <dirent.h>

#include <algorithm>
#include <stdexcept>

std::vector<std::string> EntryNames(const std::string& folder) {
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) {
        throw std::runtime_error("cannot list " + folder);
    }
    std::vector<std::string> names;
    // readdir returns null at the end of the listing, which ends the loop.
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(entries);
    return names;
}

std::string NamesIn(const std::string& folder) {
    std::vector<std::string> names = EntryNames(folder);
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& name : names) {
        joined += name + "\n";
    }
    return joined;
}
