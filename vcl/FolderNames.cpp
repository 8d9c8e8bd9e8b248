#include "vcl/FolderNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace {

bool LessFolded(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
            const auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 0x20 : c; };
            return fold(x) < fold(y);
        });
}

template <class Admit>
std::vector<std::string> NamesIn(const std::string& folder, Admit admit) {
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) {
        return names;
    }
    const int folderFd = dirfd(directory);
    while (const dirent* entry = readdir(directory)) {
        struct stat status {};
        if (entry->d_name[0] != '.' && fstatat(folderFd, entry->d_name, &status, 0) == 0 &&
            admit(status.st_mode)) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(directory);
    std::sort(names.begin(), names.end(), LessFolded);
    return names;
}

}  // namespace

std::vector<std::string> SubfolderNames(const std::string& folder) {
    return NamesIn(folder, [](mode_t mode) { return S_ISDIR(mode); });
}

std::vector<std::string> RegularFileNames(const std::string& folder) {
    return NamesIn(folder, [](mode_t mode) { return S_ISREG(mode); });
}
