#include "cli/RowTable.h"

#include <algorithm>

#include "probe/TextFold.h"

namespace {

// Control bytes, DEL and the backslash would break the line format or be
// invisible, so they are written as escapes; every other byte as it is.
void AppendEscaped(std::string& line, std::string_view text) {
    static const char kDigits[] = "0123456789abcdef";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            line += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            line += "\\x";
            line += kDigits[byte >> 4];
            line += kDigits[byte & 0xF];
        } else {
            line += c;
        }
    }
}

}  // namespace

void RowTable::AddRow(std::string_view caption) {
    rows_.push_back(Row{std::string(caption)});
    filled_.push_back(0);
}

void RowTable::AddSubItem(int row, std::string_view text) {
    const int position = 1 + filled_[row]++;
    if (position < static_cast<int>(Row().size())) {
        rows_[row][position] = text;
    }
}

void RowTable::Sort(int column, bool reverse) {
    const int sign = reverse ? -1 : 1;
    std::stable_sort(rows_.begin(), rows_.end(), [column, sign](const Row& a, const Row& b) {
        return sign * CompareFolded(a[column], b[column]) < 0;
    });
}

bool RowTable::Print(std::FILE* out) const {
    std::string line;
    for (const Row& row : rows_) {
        line.clear();
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0) {
                line += '\t';
            }
            AppendEscaped(line, row[column]);
        }
        line += '\n';
        if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) {
            return false;
        }
    }
    return std::fflush(out) == 0;
}
