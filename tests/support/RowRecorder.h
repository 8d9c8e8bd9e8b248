#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "probe/Scan.h"
#include "tests/support/ScanLines.h"

// A result list that keeps the rows a scan gives it, as texts, and notes in
// words each break of the rows' contract: a subitem before any row, a row
// begun before the one before it has its four subitems, or a listed count
// (the scan is given listedCount) other than the number of rows complete.
class RowRecorder : public ResultList {
  public:
    using Row = std::vector<std::string>;  // caption, then the subitems

    void Clear() override {
        ++clears;
        rows.clear();
    }

    void AddRow(std::string_view caption) override {
        const std::string name(caption);
        if (!rows.empty() && rows.back().size() != 5) {
            faults.push_back("the row before " + name + " left incomplete");
        }
        CheckCount(static_cast<std::int32_t>(rows.size()), "row " + name);
        rows.push_back(Row{name});
    }

    void AddSubItem(std::string_view text) override {
        if (rows.empty()) {
            faults.push_back("subitem " + std::string(text) + " before any row");
            return;
        }
        CheckCount(static_cast<std::int32_t>(rows.size()) - 1, "a subitem of " + rows.back()[0]);
        rows.back().emplace_back(text);
    }

    void NotRead(std::string_view name, int error) override {
        notRead.push_back(std::string(name) + ": " + std::to_string(error));
    }

    const Row* Find(std::string_view caption) const {
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [caption](const Row& row) { return row[0] == caption; });
        return found == rows.end() ? nullptr : &*found;
    }

    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const Row& row : rows) {
            captions.push_back(row[0]);
        }
        return captions;
    }

    // The rows as morelle-scan prints them, in the order they came.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Row& row : rows) {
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

    int clears = 0;
    std::int32_t listedCount = -1;
    std::vector<Row> rows;
    std::vector<std::string> faults;   // empty while the scan keeps the contract
    std::vector<std::string> notRead;  // "name: error number" for each file not read

  private:
    void CheckCount(std::int32_t complete, const std::string& at) {
        if (listedCount != complete) {
            faults.push_back("listed count " + std::to_string(listedCount) + " at " + at);
        }
    }
};
