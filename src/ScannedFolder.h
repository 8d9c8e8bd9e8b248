#pragma once

#include <optional>
#include <string>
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
    std::optional<std::string> PathOf(const std::string& name) const {
        const std::string folder = folder_.Path();
        if (folder.empty()) {
            return std::nullopt;
        }
        return Joined(folder, name);
    }

    // The path the file name had when the folder was scanned.
    std::string FormerPathOf(const std::string& name) const { return Joined(path_, name); }

  private:
    static std::string Joined(const std::string& folder, const std::string& name) {
        if (folder.empty()) {
            return name;
        }
        return folder.back() == '/' ? folder + name : folder + "/" + name;
    }

    Folder folder_;
    std::string path_;
};
