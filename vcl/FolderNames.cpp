/*
 * Reads one folder's names on a call started as each FolderReading is made, keeping the entries
 * whose stat mode the given filter admits. The reader appends to a mutex-guarded list, so Look and
 * Wait can copy whatever was found, even from a call that never answered. Each copy is sorted with
 * FoldByte applied.
 */
#include "vcl/FolderNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <mutex>

#include "posix/Folder.h"
#include "posix/LetterFold.h"

namespace {

// Compares bytes after FoldByte, so a name that is a prefix of another sorts first.
bool LessFolded(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return FoldByte(x) < FoldByte(y); });
}

bool IsFolder(unsigned mode) {
    return S_ISDIR(mode);
}

bool IsRegularFile(unsigned mode) {
    return S_ISREG(mode);
}

}  // namespace

// The names found so far, shared by the thread that reads the folder and
// the one that waits for it.
struct FolderReading::Found {
    std::mutex mutex;
    std::vector<std::string> names;
};

FolderReading::FolderReading(const std::string& folder, bool (*admit)(unsigned mode))
    : found_(std::make_shared<Found>()), call_([found = found_, folder, admit] {
          const Folder entered = Folder::Enter(folder.c_str());
          FolderListing listing(entered);
          while (const dirent* entry = listing.Next(::readdir)) {
              struct stat status {};
              // fstatat with flags 0 follows symbolic links: a link counts as its target, and a
              // dangling one fails and is skipped.
              if (entry->d_name[0] != '.' &&
                  fstatat(entered.Fd(), entry->d_name, &status, 0) == 0 && admit(status.st_mode)) {
                  const std::lock_guard<std::mutex> lock(found->mutex);
                  found->names.emplace_back(entry->d_name);
              }
          }
      }) {}

std::unique_ptr<FolderReading> FolderReading::Subfolders(const std::string& folder) {
    return std::unique_ptr<FolderReading>(new FolderReading(folder, IsFolder));
}

std::unique_ptr<FolderReading> FolderReading::RegularFiles(const std::string& folder) {
    return std::unique_ptr<FolderReading>(new FolderReading(folder, IsRegularFile));
}

std::optional<FolderNames> FolderReading::Look(std::chrono::steady_clock::duration step) {
    const int answer = call_.Look(step);
    if (answer == kCallStillRunning) {
        return std::nullopt;
    }
    return Names(answer);
}

FolderNames FolderReading::Wait() {
    return Names(call_.Wait());
}

FolderNames FolderReading::Names(int answer) {
    FolderNames result;
    {
        const std::lock_guard<std::mutex> lock(found_->mutex);
        result.names = found_->names;
    }
    // Only kCallDidNotAnswer marks the names as partial.
    result.answered = answer != kCallDidNotAnswer;
    std::sort(result.names.begin(), result.names.end(), LessFolded);
    return result;
}
