#include "helpviewer/PageBounds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "helpviewer/PageStyles.h"

namespace PageBounds {
namespace {

constexpr int kMostElements = 2000;
constexpr int kDeepestTables = 4;
// Selectors of all style sheets together: each is tried on every element.
constexpr int kMostSelectors = 64;
// Elements open within each other at once.
constexpr std::size_t kDeepestNesting = 32;
// Elements that hold nothing and so never stay open.
constexpr std::array<std::string_view, 12> kEmptyElements{
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "wbr"};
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
    bool Tag(const std::string& name, bool closing, std::string_view tag) {
        if (!NumbersAreSmall(tag) || !PageStyles::TagStylesAreSimple(tag)) {
            return false;
        }
        if (closing) {
            Close(name);
            if (name == "table" && !tables_.empty()) {
                tables_.pop_back();
            }
            return true;
        }
        if (++elements_ > kMostElements || !Open(name)) {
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
    // A paragraph, list item or cell left open is closed by the next of its
    // kind, as the page's reader closes it.
    bool Open(const std::string& name) {
        if (std::find(kEmptyElements.begin(), kEmptyElements.end(), name) != kEmptyElements.end()) {
            return true;
        }
        const bool cell = name == "td" || name == "th";
        if (!open_.empty() &&
            (open_.back() == name || (cell && (open_.back() == "td" || open_.back() == "th")))) {
            if (name == "p" || name == "li" || cell || name == "tr") {
                open_.pop_back();
            }
        }
        open_.push_back(name);
        return open_.size() <= kDeepestNesting;
    }

    // Closes name and whatever was left open inside it; an end tag of an
    // element not open closes nothing.
    void Close(const std::string& name) {
        const auto found = std::find(open_.rbegin(), open_.rend(), name);
        if (found != open_.rend()) {
            open_.erase(std::prev(found.base()), open_.end());
        }
    }

    std::vector<std::string> open_;
    std::vector<Table> tables_;
    int elements_ = 0;
    long long cells_ = 0;
};

// Where the spaces that start at from end.
std::size_t SpaceEnd(std::string_view page, std::size_t from) {
    while (from < page.size() && std::isspace(static_cast<unsigned char>(page[from]))) {
        ++from;
    }
    return from;
}

std::string NameAt(std::string_view page, std::size_t from) {
    std::string name;
    while (from < page.size() && std::isalnum(static_cast<unsigned char>(page[from]))) {
        name += Lower(page[from++]);
    }
    return name;
}

}  // namespace

bool LaysOutQuickly(std::string_view page) {
    std::string lower(page);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    Walk walk;
    int selectors = 0;
    for (std::size_t at = page.find('<'); at != std::string_view::npos;
         at = page.find('<', at + 1)) {
        std::size_t nameAt = SpaceEnd(page, at + 1);
        const bool closing = nameAt < page.size() && page[nameAt] == '/';
        nameAt = closing ? SpaceEnd(page, nameAt + 1) : nameAt;
        if (nameAt >= page.size() || !std::isalpha(static_cast<unsigned char>(page[nameAt]))) {
            continue;
        }
        const std::string name = NameAt(page, nameAt);
        const std::size_t end = std::min(page.find('>', at), page.size());
        if (!walk.Tag(name, closing, page.substr(at, end - at))) {
            return false;
        }
        if (name == "style" && !closing) {
            // The sheet up to its end tag, even where another end tag comes first.
            const std::size_t start = std::min(end + 1, page.size());
            const std::size_t sheetEnd = std::min(lower.find("</style", start), page.size());
            const std::string_view sheet = page.substr(start, sheetEnd - start);
            const auto found = PageStyles::SelectorsIfSimple(sheet);
            selectors += found.value_or(0);
            if (!NumbersAreSmall(sheet) || !found || selectors > kMostSelectors) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace PageBounds
