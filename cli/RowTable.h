#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/LineOutput.h"
#include "probe/Scan.h"

// The rows of one scan, held for printing. Every text of every row lives in
// one block of characters and each row records where its texts end, so a
// row costs no allocation of its own and sorting moves only those records.
class RowTable : public ResultList {
  public:
    static constexpr int kColumns = 5;  // caption, size, width, height, detail

    void Clear() override;
    void AddRow(std::string_view caption) override;
    // Adds to the row added last; texts past its fourth subitem, or before
    // any row, are dropped.
    void AddSubItem(std::string_view text) override;

    // Orders the rows by column as CompareColumnTexts orders its texts,
    // stably; reverse negates the comparison, so equal rows keep their scan
    // order in both directions.
    void Sort(int column, bool reverse);

    int RowCount() const { return static_cast<int>(rows_.size()); }

    // Writes each row as one line of its five texts.
    void WriteTo(LineOutput& output) const;

    // Writes each row as one line to out and flushes it. Returns false, with
    // errno set, when the output could not be written.
    bool Print(std::FILE* out) const;

  private:
    struct Row {
        std::size_t start;                         // of the caption in texts_
        std::array<std::uint32_t, kColumns> ends;  // of each text, from start
        int filled;                                // texts added so far
    };

    std::string_view Text(const Row& row, int column) const;

    std::string texts_;
    std::vector<Row> rows_;
};
