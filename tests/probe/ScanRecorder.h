#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "probe/Scan.h"
#include "tests/support/ScanLines.h"
#include "tests/support/TempFolder.h"

// A result list that keeps what the scan did to it and checks, at every
// call, that rows are only appended, that a subitem comes after a row, and
// that the listed count then equals the last row's index.
class ScanRecorder : public ResultList {
  public:
    using Row = std::vector<std::string>;  // caption, then the subitems

    void Clear() override {
        ++clears;
        rows.clear();
    }

    void AddRow(std::string_view caption) override {
        EXPECT_EQ(listedCount, static_cast<std::int32_t>(rows.size())) << caption;
        if (!rows.empty()) {
            EXPECT_EQ(rows.back().size(), 5u) << "row before " << caption << " left incomplete";
        }
        rows.push_back(Row{std::string(caption)});
    }

    void AddSubItem(std::string_view text) override {
        ASSERT_FALSE(rows.empty()) << "subitem " << text << " before any row";
        EXPECT_EQ(listedCount, static_cast<std::int32_t>(rows.size()) - 1);
        rows.back().push_back(std::string(text));
    }

    // Scans folder; returns what the scan returned.
    int Scan(const TempFolder& folder) {
        return ScanFolder(Folder::Enter(folder.Path().c_str()), *this, listedCount);
    }

    const Row* Find(std::string_view caption) const {
        for (const Row& row : rows) {
            if (row[0] == caption) {
                return &row;
            }
        }
        return nullptr;
    }

    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const Row& row : rows) {
            captions.push_back(row[0]);
        }
        return captions;
    }

    int clears = 0;
    std::int32_t listedCount = -1;
    std::vector<Row> rows;
};
