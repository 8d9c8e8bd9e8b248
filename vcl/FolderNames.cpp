#include "vcl/FolderNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "posix/Folder.h"
#include "posix/LetterFold.h"

namespace {

bool LessFolded(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return FoldByte(x) < FoldByte(y); });
}

template <class Admit>
std::vector<std::string> NamesIn(const std::string& path, Admit admit) {
    std::vector<std::string> names;
    const Folder folder = Folder::Enter(path.c_str());
    FolderListing listing(folder);
    while (const dirent* entry = listing.Next(::readdir)) {
        struct stat status {};
        if (entry->d_name[0] != '.' && fstatat(folder.Fd(), entry->d_name, &status, 0) == 0 &&
            admit(status.st_mode)) {
            names.emplace_back(entry->d_name);
        }
    }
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
