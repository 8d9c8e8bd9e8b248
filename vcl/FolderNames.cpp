#include "vcl/FolderNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "posix/AnswerWait.h"
#include "posix/Folder.h"
#include "posix/LetterFold.h"

namespace {

bool LessFolded(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return FoldByte(x) < FoldByte(y); });
}

// The names found so far, shared by the thread that reads the folder and
// the one that waits for it.
struct Found {
    std::mutex mutex;
    std::vector<std::string> names;
};

template <class Admit>
FolderNames NamesIn(const std::string& path, Admit admit) {
    const auto found = std::make_shared<Found>();
    const int answer = CallWithinAnswerTime([found, path, admit] {
        const Folder folder = Folder::Enter(path.c_str());
        FolderListing listing(folder);
        while (const dirent* entry = listing.Next(::readdir)) {
            struct stat status {};
            if (entry->d_name[0] != '.' && fstatat(folder.Fd(), entry->d_name, &status, 0) == 0 &&
                admit(status.st_mode)) {
                const std::lock_guard<std::mutex> lock(found->mutex);
                found->names.emplace_back(entry->d_name);
            }
        }
    });
    FolderNames result;
    {
        const std::lock_guard<std::mutex> lock(found->mutex);
        result.names = found->names;
    }
    result.answered = answer != kCallDidNotAnswer;
    std::sort(result.names.begin(), result.names.end(), LessFolded);
    return result;
}

}  // namespace

FolderNames SubfolderNames(const std::string& folder) {
    return NamesIn(folder, [](mode_t mode) { return S_ISDIR(mode); });
}

FolderNames RegularFileNames(const std::string& folder) {
    return NamesIn(folder, [](mode_t mode) { return S_ISREG(mode); });
}
