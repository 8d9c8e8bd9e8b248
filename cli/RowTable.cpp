#include "cli/RowTable.h"

#include <algorithm>

#include "probe/TextFold.h"

namespace {

// Rows are written in chunks of about this size: few calls into stdio, and
// the chunk is handed on directly, without another copy.
constexpr std::size_t kChunkSize = 64 * 1024;

bool NeedsEscape(unsigned char byte) {
    return byte == '\\' || byte < 0x20 || byte == 0x7F;
}

// Control bytes, DEL and the backslash would break the line format or be
// invisible, so they are written as escapes; every other byte as it is, in
// runs.
void AppendEscaped(std::string& line, std::string_view text) {
    static const char kDigits[] = "0123456789abcdef";
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape(byte)) {
            continue;
        }
        line.append(text, runStart, i - runStart);
        runStart = i + 1;
        if (byte == '\\') {
            line += "\\\\";
        } else {
            line += "\\x";
            line += kDigits[byte >> 4];
            line += kDigits[byte & 0xF];
        }
    }
    line.append(text, runStart);
}

bool Write(const std::string& chunk, std::FILE* out) {
    return std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size();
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
    std::string chunk;
    chunk.reserve(kChunkSize + kChunkSize / 4);
    for (const Row& row : rows_) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0) {
                chunk += '\t';
            }
            AppendEscaped(chunk, row[column]);
        }
        chunk += '\n';
        if (chunk.size() >= kChunkSize) {
            if (!Write(chunk, out)) {
                return false;
            }
            chunk.clear();
        }
    }
    return Write(chunk, out) && std::fflush(out) == 0;
}
