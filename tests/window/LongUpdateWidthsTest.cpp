#include <QHeaderView>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/window/MainWindowFixture.h"

// A long update, as a scan of many files makes, measures its rows' texts on
// a thread of its own; the columns come out as wide as when every row is
// measured as it is added.
class LongUpdateWidthsTest : public MainWindowTest {
  protected:
    static constexpr std::size_t kRows = 3000;  // past the rows an update measures itself

    // Names of every make a folder holds, long enough to fill several of
    // the batches the thread is handed, with the widest of each column
    // among the last rows added.
    static std::vector<std::string> Names() {
        // Before and after a row's number: ASCII, UTF-8, Shift-JIS and
        // bytes valid in no encoding.
        const std::pair<std::string, std::string> makes[] = {
            {"IMG_", ".JPG"},
            {"\xE5\x86\x99\xE7\x9C\x9F ", " caf\xC3\xA9.gif"},
            {"\x8E\xCA\x90\x5E", ".gif"},
            {"\x81\xFF\xFE", ".bmp"},
        };
        std::vector<std::string> names;
        for (std::size_t row = 0; row < kRows; ++row) {
            const auto& [before, after] = makes[row % std::size(makes)];
            names.push_back(before + std::to_string(row) + std::string(150, 'x') + after);
        }
        names[kRows - 7] = std::string(120, 'W') + ".gif";
        names[kRows - 5] = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 " + std::string(130, 'm') + ".gif";
        return names;
    }

    void AddRows(const std::vector<std::string>& names) {
        for (std::size_t row = 0; row < names.size(); ++row) {
            const bool wide = row == names.size() - 3;
            AddRow(names[row], {"     1", wide ? "123456789012" : "1", "1", "GIF89a"});
        }
    }

    static std::vector<int> ColumnWidths() {
        std::vector<int> widths;
        for (int column = 0; column < Form1->ListView1->header()->count(); ++column) {
            widths.push_back(Form1->ListView1->header()->sectionSize(column));
        }
        return widths;
    }
};

TEST_F(LongUpdateWidthsTest, ColumnsFitTheSameWidthsAsRowsAddedOneByOne) {
    const std::vector<std::string> names = Names();
    AddRows(names);
    const std::vector<int> oneByOne = ColumnWidths();
    Form1->ListView1->Items()->Clear();

    Form1->ListView1->Items()->BeginUpdate();
    AddRows(names);
    Form1->ListView1->Items()->EndUpdate();
    EXPECT_EQ(ColumnWidths(), oneByOne);
}

TEST_F(LongUpdateWidthsTest, RowsClearedDuringTheUpdateLeaveNoWidthBehind) {
    const std::vector<std::string> shortNames(kRows, "a.gif");
    Form1->ListView1->Items()->BeginUpdate();
    AddRows(shortNames);
    Form1->ListView1->Items()->EndUpdate();
    const std::vector<int> shortOnly = ColumnWidths();
    Form1->ListView1->Items()->Clear();

    Form1->ListView1->Items()->BeginUpdate();
    AddRows(Names());
    Form1->ListView1->Items()->Clear();
    AddRows(shortNames);
    Form1->ListView1->Items()->EndUpdate();
    EXPECT_EQ(ColumnWidths(), shortOnly);
}
