#pragma once

#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "probe/Scan.h"
#include "tests/hostile/HostileFolder.h"
#include "tests/support/ScanLines.h"

// A result list that keeps the rows as texts, for scans run in this process.
class RecordedRows : public ResultList {
  public:
    void Clear() override { rows_.clear(); }
    void AddRow(std::string_view caption) override { rows_.push_back({std::string(caption)}); }
    void AddSubItem(std::string_view text) override {
        ASSERT_FALSE(rows_.empty()) << "subitem " << text << " before any row";
        rows_.back().emplace_back(text);
    }

    // The rows as morelle-scan prints them, in the order they came.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const std::vector<std::string>& row : rows_) {
            lines.push_back(LineOf(row));
        }
        return lines;
    }

    // The same in byte order.
    std::vector<std::string> SortedLines() const {
        std::vector<std::string> lines = Lines();
        std::sort(lines.begin(), lines.end());
        return lines;
    }

  private:
    std::vector<std::vector<std::string>> rows_;
};

// How many descriptors this process holds open.
inline int OpenDescriptors() {
    DIR* fds = ::opendir("/proc/self/fd");
    int count = 0;
    while (::readdir(fds) != nullptr) {
        ++count;
    }
    ::closedir(fds);
    return count;
}
