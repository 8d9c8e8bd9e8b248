#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "probe/Scan.h"

// The rows of one scan, held for printing.
class RowTable : public ResultList {
public:
    using Row = std::array<std::string, 5>;  // caption, size, width, height, detail

    void Clear() override { rows_.clear(); }
    void AddRow(std::string_view caption) override;
    void AddSubItem(int row, std::string_view text) override;

    // Orders the rows by column with the case-folding text comparison,
    // stably; reverse negates the comparison, so equal rows keep their scan
    // order in both directions.
    void Sort(int column, bool reverse);

    // Writes each row as its five escaped texts separated by TAB, ended by LF.
    // Returns false when the output could not be written.
    bool Print(std::FILE* out) const;

private:
    std::vector<Row> rows_;
    std::vector<int> filled_;  // subitems added so far, per row
};
