#include "win32/PageBounds.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace PageBounds {
namespace {

constexpr int kMostElements = 2000;
constexpr int kDeepestTables = 4;
// Cells of the grids of all tables together: rows times columns, each cell
// counted with the columns it spans, as the layout makes them.
constexpr long long kMostTableCells = 2000;
// The most digits of a number in the markup (sizes, spans, lengths in style
// sheets): larger numbers ask the layout for miles of page.
constexpr std::size_t kLongestNumber = 3;

char Lower(char byte) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
}

bool IsDigit(char byte) {
    return std::isdigit(static_cast<unsigned char>(byte)) != 0;
}

// True when markup holds no number longer than kLongestNumber digits.
bool NumbersAreSmall(std::string_view markup) {
    std::size_t run = 0;
    for (const char byte : markup) {
        run = IsDigit(byte) ? run + 1 : 0;
        if (run > kLongestNumber) {
            return false;
        }
    }
    return true;
}

// The columns a cell's tag asks for: its colspan, 1 when it names none.
int SpanOf(std::string_view tag) {
    std::string lower(tag);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    const std::size_t at = lower.find("colspan");
    if (at == std::string::npos) {
        return 1;
    }
    int span = 0;
    const std::size_t digits = lower.find_first_of("0123456789", at);
    for (std::size_t i = digits; i != std::string::npos && i < lower.size() && IsDigit(lower[i]);
         ++i) {
        span = span * 10 + (lower[i] - '0');
    }
    return std::max(span, 1);
}

struct Table {
    long long rows = 0;
    long long columns = 0;
    long long rowColumns = 0;
};

// Walks the markup's tags and keeps its counts; false once one is past its
// bound. Tags left open count as open: markup that leaves them so is taken
// at its worst.
class Walk {
  public:
    bool Tag(std::string_view name, bool closing, std::string_view tag) {
        if (!NumbersAreSmall(tag)) {
            return false;
        }
        if (closing) {
            if (name == "table" && !tables_.empty()) {
                tables_.pop_back();
            }
            return true;
        }
        if (++elements_ > kMostElements) {
            return false;
        }
        if (name == "table") {
            tables_.emplace_back();
            return tables_.size() <= static_cast<std::size_t>(kDeepestTables);
        }
        if (tables_.empty()) {
            return true;
        }
        Table& table = tables_.back();
        if (name == "tr") {
            ++table.rows;
            table.rowColumns = 0;
            cells_ += table.columns;
        } else if (name == "td" || name == "th") {
            table.rowColumns += SpanOf(tag);
            if (table.rowColumns > table.columns) {
                cells_ += (table.rowColumns - table.columns) * std::max<long long>(table.rows, 1);
                table.columns = table.rowColumns;
            }
        }
        return cells_ <= kMostTableCells;
    }

  private:
    std::vector<Table> tables_;
    int elements_ = 0;
    long long cells_ = 0;
};

std::string NameAt(std::string_view page, std::size_t from) {
    std::string name;
    while (from < page.size() && std::isalnum(static_cast<unsigned char>(page[from]))) {
        name += Lower(page[from++]);
    }
    return name;
}

}  // namespace

bool LaysOutQuickly(std::string_view page) {
    Walk walk;
    for (std::size_t at = page.find('<'); at != std::string_view::npos;
         at = page.find('<', at + 1)) {
        const bool closing = at + 1 < page.size() && page[at + 1] == '/';
        const std::size_t nameAt = at + (closing ? 2 : 1);
        if (nameAt >= page.size() || !std::isalpha(static_cast<unsigned char>(page[nameAt]))) {
            continue;
        }
        const std::string name = NameAt(page, nameAt);
        const std::size_t end = std::min(page.find('>', at), page.size());
        if (!walk.Tag(name, closing, page.substr(at, end - at))) {
            return false;
        }
        if (name == "style" && !closing) {
            const std::size_t styleEnd = std::min(page.find("</", end), page.size());
            if (!NumbersAreSmall(page.substr(end, styleEnd - end))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace PageBounds
