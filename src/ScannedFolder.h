#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "posix/AnswerWait.h"
#include "posix/Folder.h"

// The folder the last scan read, kept with the rows it gave: held open, so
// that a row's file is found in that very folder wherever the folder has
// been moved since, with the path it had then, to name it once it is gone.
class ScannedFolder {
  public:
    ScannedFolder() = default;
    ScannedFolder(Folder folder, std::string path)
        : folder_(std::move(folder)), path_(std::move(path)) {}

    const Folder& Held() const { return folder_; }

    struct FoundPath {
        int error;         // 0, ENOENT when the folder is gone, or why the
                           // folder could not be looked at (AnswerWait.h)
        std::string path;  // when error is 0
    };

    // The path of the file name in the folder as it is now. The folder is
    // looked at on a thread of its own within the answer time, through a
    // descriptor of that thread's own.
    FoundPath PathOf(std::string_view name) const {
        const auto held = std::make_shared<const Folder>(folder_.Copy());
        const auto folder = std::make_shared<std::string>();
        const int status = CallWithinAnswerTime([held, folder] { *folder = held->Path(); });
        if (status != 0) {
            return {status, {}};
        }
        if (folder->empty()) {
            return {ENOENT, {}};
        }
        return {0, Joined(*folder, name)};
    }

    // The path the file name had when the folder was scanned.
    std::string FormerPathOf(std::string_view name) const { return Joined(path_, name); }

  private:
    static std::string Joined(const std::string& folder, std::string_view name) {
        std::string path = folder;
        if (!folder.empty() && folder.back() != '/') {
            path += '/';
        }
        return path.append(name);
    }

    Folder folder_;
    std::string path_;
};
