/*
 * A temporary folder under Qt's QTemporaryDir with its path resolved, a guard that changes the
 * working directory for its lifetime, and a sorted listing of a folder's names.
 */
#include "tests/win32/Folders.h"

#include <dirent.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

ScratchFolder::ScratchFolder() {
    if (!folder_.isValid()) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    char physical[PATH_MAX];
    // Resolving the path with realpath makes Path() equal to what getcwd reports after chdir into
    // the folder, so tests can compare the two.
    if (realpath(QFile::encodeName(folder_.path()).constData(), physical) == nullptr) {
        throw std::runtime_error("cannot resolve the temporary folder");
    }
    path_ = physical;
}

std::string ScratchFolder::PathOf(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

std::string ScratchFolder::Write(std::string_view name, std::string_view content) const {
    const auto path = PathOf(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

InFolder::InFolder(const std::string& folder) {
    char previous[PATH_MAX];
    // If either getcwd or chdir fails, the constructor throws, so the destructor never runs with
    // an empty previous_.
    if (getcwd(previous, sizeof previous) == nullptr || chdir(folder.c_str()) != 0) {
        throw std::runtime_error("cannot enter " + folder);
    }
    previous_ = previous;
}

InFolder::~InFolder() {
    // The destructor cannot throw, and staying in the wrong folder would affect later tests.
    if (chdir(previous_.c_str()) != 0) {
        std::abort();
    }
}

// A folder that cannot be opened gives an empty string; sorting makes the result independent of
// readdir's order, and each name ends in "\n".
std::string NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* entries = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(entries)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(entries);
    }
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& name : names) {
        joined += name + "\n";
    }
    return joined;
}
