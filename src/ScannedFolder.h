#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

    // The path of the file name in the folder as it is now; none when the
    // folder is gone.
    std::optional<std::string> PathOf(std::string_view name) const {
        const std::string folder = folder_.Path();
        if (folder.empty()) {
            return std::nullopt;
        }
        return Joined(folder, name);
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
