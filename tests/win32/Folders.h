#pragma once

#include <QTemporaryDir>
#include <string>
#include <string_view>

// A temporary folder of the test's own, removed with its content when the
// object goes. Path() is its physical path, as getcwd reports it.
class ScratchFolder {
  public:
    ScratchFolder();

    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view name) const;
    // Creates the file name (raw bytes) holding content; returns its path.
    std::string Write(std::string_view name, std::string_view content) const;

  private:
    QTemporaryDir folder_;
    std::string path_;
};

// Makes folder the working directory for as long as the object lives.
class InFolder {
  public:
    explicit InFolder(const std::string& folder);
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    std::string previous_;
};

// The names in folder, "." and ".." aside, sorted.
std::string NamesIn(const std::string& folder);
