#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "src/Unit1.h"

namespace {

using namespace std::string_literals;

// Two lists of the same rows, shown so that they can sort.
class TwoLists {
  public:
    TwoLists() {
        for (TListView* list : {&keyed_, &plain_}) {
            for (int column = 0; column < 5; ++column) {
                list->Columns()->Add();
            }
            list->show();
        }
    }

    // A row of the texts of the five columns, and its number after them.
    void Add(const std::vector<std::string>& texts) {
        for (TListView* list : {&keyed_, &plain_}) {
            TListItem* row = list->Items()->Add();
            row->setCaption(texts[0]);
            for (std::size_t column = 1; column < texts.size(); ++column) {
                row->SubItems()->Add(texts[column]);
            }
            row->SubItems()->Add(std::to_string(list->Items()->Count()));
        }
    }

    // Sorts one list with the rows' keys and the other without them, and
    // returns the rows' numbers in each.
    std::pair<std::vector<std::string>, std::vector<std::string>> Sort(int column) {
        keyed_.CustomSort(CompareRows, column, RowSortKey);
        plain_.CustomSort(CompareRows, column);
        return {Numbers(keyed_), Numbers(plain_)};
    }

  private:
    static std::vector<std::string> Numbers(TListView& list) {
        std::vector<std::string> numbers;
        for (int row = 0; row < list.Items()->Count(); ++row) {
            numbers.emplace_back(list.Items()->Item(row)->ColumnText(5));
        }
        return numbers;
    }

    TListView keyed_;
    TListView plain_;
};

// The rows' keys spare comparisons and change no order: rows whose keys tie
// (long names alike in their first bytes, numbers beyond 64 bits, texts
// that show no number) and equal rows come out as the comparison alone
// puts them, in both directions and from every order the last sort left.
TEST(SortKeyTest, TheKeysSortAsTheComparisonAlone) {
    const std::vector<std::string> names = {"photo_0001.jpg",
                                            "PHOTO_0001.JPG",
                                            "photo_00010.jpg",
                                            "abcdefgh",
                                            "ABCDEFGH\0"s,
                                            "a",
                                            "A\0"s,
                                            "",
                                            "_x.gif",
                                            "\x83\x5c.bmp",
                                            "photo_0001.jpeg",
                                            "PHOTO_00010.JPEG",
                                            "photo_000100.jpeg"};
    const std::vector<std::string> numbers = {"     5",
                                              "5",
                                              "-5",
                                              "  -0",
                                              "0",
                                              "",
                                              "x",
                                              "1 2",
                                              "99999999999999999999",
                                              "-99999999999999999999",
                                              "100000000000000000000"};
    const std::vector<std::string> details = {"GIF89a",         "gif89A",         "",
                                              "JPEG(JFIF0101)", "jpeg(jfif0101)", "JPEG(JFIF0102)",
                                              "JPEG(JFXX13)",   "BMP(Windows3)"};
    TwoLists lists;
    for (std::size_t row = 0; row < 120; ++row) {
        lists.Add({names[row * 7 % names.size()], numbers[row % numbers.size()],
                   numbers[row * 5 % numbers.size()], numbers[row * 3 % numbers.size()],
                   details[row * 11 % details.size()]});
    }
    const int saved = SortAscending;
    for (const int ascending : {1, 0}) {
        SortAscending = ascending;
        for (const int column : {0, 1, 2, 3, 4, 0, 3}) {
            const auto [keyed, plain] = lists.Sort(column);
            EXPECT_EQ(keyed, plain) << "column " << column << ", ascending " << ascending;
        }
    }
    SortAscending = saved;
}

}  // namespace
