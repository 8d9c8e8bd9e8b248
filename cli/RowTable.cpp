/*
 * Gathers a scan's rows into one shared text block plus small per-row records of where each text
 * ends. Rows can then be sorted by any column and written out as five texts per line.
 */
#include "cli/RowTable.h"

#include <algorithm>
#include <cstddef>

#include "probe/RowOrder.h"

void RowTable::Clear() {
    texts_.clear();
    rows_.clear();
}

void RowTable::AddRow(std::string_view caption) {
    // The caption fills column 0, so filled starts at 1.
    Row row{texts_.size(), {}, 1};
    texts_.append(caption);
    // Every end is set to the caption's length, so columns not filled yet read as empty texts. For
    // example, "a.gif" gives ends {5,5,5,5,5}; adding "120" then makes the ends {5,8,8,8,8}, and
    // Text of column 1 becomes the 3 bytes from offset 5.
    row.ends.fill(static_cast<std::uint32_t>(caption.size()));
    rows_.push_back(row);
}

void RowTable::AddSubItem(std::string_view text) {
    if (rows_.empty() || rows_.back().filled == kColumns) {
        return;
    }
    Row& last = rows_.back();
    texts_.append(text);
    const auto end = static_cast<std::uint32_t>(texts_.size() - last.start);
    for (int column = last.filled++; column < kColumns; ++column) {
        last.ends[static_cast<std::size_t>(column)] = end;
    }
}

std::string_view RowTable::Text(const Row& row, int column) const {
    const auto index = static_cast<std::size_t>(column);
    const std::uint32_t begin = index == 0 ? 0 : row.ends[index - 1];
    return std::string_view(texts_).substr(row.start + begin, row.ends[index] - begin);
}

void RowTable::Sort(int column, bool reverse) {
    const int sign = reverse ? -1 : 1;
    // Negating the comparison keeps equal rows equal, so stable_sort leaves them in scan order.
    std::stable_sort(rows_.begin(), rows_.end(), [this, column, sign](const Row& a, const Row& b) {
        return sign * CompareColumnTexts(column, Text(a, column), Text(b, column)) < 0;
    });
}

void RowTable::WriteTo(LineOutput& output) const {
    for (const Row& row : rows_) {
        for (int column = 0; column < kColumns; ++column) {
            output.AddText(Text(row, column));
        }
        output.EndLine();
    }
}

bool RowTable::Print(std::FILE* out) const {
    LineOutput output(out);
    WriteTo(output);
    return output.Finish();
}
