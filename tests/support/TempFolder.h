#pragma once

#include <string>
#include <string_view>

#include "tests/support/Bytes.h"

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes. Path() is its physical path, as
// getcwd reports it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view name) const;

    // Each creates name (raw bytes, relative to the folder) and returns its path.
    std::string Write(std::string_view name, const Bytes& content) const;
    std::string Write(std::string_view name, std::string_view content) const;
    std::string Folder(std::string_view name) const;
    std::string Link(std::string_view target, std::string_view name) const;
    std::string Fifo(std::string_view name) const;

  private:
    std::string path_;
};

// Makes folder the working directory for as long as the object lives.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::string& folder);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::string previous_;
};
