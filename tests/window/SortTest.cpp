/*
 * Tests sorting ListView1 by heading clicks through CompareRows and the shared SortAscending flag,
 * with rows put in directly by AddRow rather than by a scan. A click sorts by that column in the
 * direction the flag holds and then flips the flag, whichever column was clicked, so tests that
 * need a known direction set the flag first. Names compare folded to capitals byte by byte, and
 * numeric columns compare by value while their texts stay untouched. Equal rows keep their order.
 */
#include "tests/window/MainWindowFixture.h"

// Rows put straight into the list, sorted by clicks on the headings.
class SortTest : public MainWindowTest {
  protected:
    // Rows differ only in name, with every other column equal, so any order seen comes from the
    // name comparison alone.
    void AddNames(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            AddRow(name, {"     1", "     1", "1", ""});
        }
    }
};

TEST_F(SortTest, DirectionAlternatesWithEveryClickWhicheverColumn) {
    AddRow("b.gif", {"   200", "     1", "1", "GIF89a"});
    AddRow("a.gif", {"   300", "     1", "1", "GIF87a"});
    AddRow("c.gif", {"   100", "     1", "1", "GIF89a"});
    const std::vector<std::string> up{"a.gif", "b.gif", "c.gif"};
    const std::vector<std::string> down{"c.gif", "b.gif", "a.gif"};

    // The sort is ascending because the flag is 1 at this point, and the click then flips it to 0.
    ClickHeading(0);
    EXPECT_EQ(Captions(), up);
    EXPECT_EQ(SortAscending, 0);
    ClickHeading(0);
    EXPECT_EQ(Captions(), down);
    ClickHeading(1);  // ascending by size
    EXPECT_EQ(ColumnTexts(1), (std::vector<std::string>{"   100", "   200", "   300"}));
    ClickHeading(0);  // the direction goes on across columns: descending
    EXPECT_EQ(Captions(), down);
    // Four clicks flip the flag back to 1.
    EXPECT_EQ(SortAscending, 1);
}

TEST_F(SortTest, AClickOnAnEmptyListStillFlipsTheDirection) {
    // Even with no rows the click flips the flag, so the next sort runs descending.
    ClickHeading(2);
    EXPECT_EQ(SortAscending, 0);
    AddNames({"a.gif", "b.gif"});
    ClickHeading(0);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"b.gif", "a.gif"}));
    EXPECT_EQ(SortAscending, 1);
}

TEST_F(SortTest, NumbersSortByTheirValuesAndTheirTextsStay) {
    // Texts as the scan writes them: size and width "%6d", height "%d".
    AddRow("a.bmp", {"1000000", "     7", "1000", ""});
    // A width of 1000000 overflows six characters and shows unpadded, yet sorts above 999999 by
    // value, where text order would put it first because '1' is below '9'.
    AddRow("b.bmp", {"999999", "1000000", "-1", ""});
    AddRow("c.bmp", {" 30138", "999999", "999", ""});
    AddRow("d.bmp", {"12000138", "    -1", "-1000", ""});
    AddRow("e.bmp", {"1000000", "     0", "1001", ""});
    AddRow("f.bmp", {"3000138", "    10", "0", ""});
    struct Case {
        int column;
        std::vector<std::string> ascending, descending;
    };
    const Case cases[] = {
        // a and e show the same size: they keep their order both ways.
        {1,
         {"c.bmp", "b.bmp", "a.bmp", "e.bmp", "f.bmp", "d.bmp"},
         {"d.bmp", "f.bmp", "a.bmp", "e.bmp", "b.bmp", "c.bmp"}},
        {2,
         {"d.bmp", "e.bmp", "a.bmp", "f.bmp", "c.bmp", "b.bmp"},
         {"b.bmp", "c.bmp", "f.bmp", "a.bmp", "e.bmp", "d.bmp"}},
        {3,
         {"d.bmp", "b.bmp", "f.bmp", "c.bmp", "a.bmp", "e.bmp"},
         {"e.bmp", "a.bmp", "c.bmp", "f.bmp", "b.bmp", "d.bmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Resetting the flag before each pair makes the first click ascending and the second
        // descending, whatever the previous column left.
        SortAscending = 1;
        ClickHeading(c.column);
        EXPECT_EQ(Captions(), c.ascending);
        ClickHeading(c.column);
        EXPECT_EQ(Captions(), c.descending);
    }
    // The texts themselves stay as the scan wrote them, here in descending
    // order of height.
    EXPECT_EQ(ColumnTexts(1), (std::vector<std::string>{"1000000", "1000000", " 30138", "3000138",
                                                        "999999", "12000138"}));
    EXPECT_EQ(ColumnTexts(3),
              (std::vector<std::string>{"1001", "1000", "999", "0", "-1", "-1000"}));
}

TEST_F(SortTest, ATextThatShowsNoNumberStandsBeforeTheNumbers) {
    AddRow("a.gif", {"     5", "     1", "-2", ""});
    // Here b.gif has only its size, so its height reads as empty, which shows no number and sorts
    // before a.gif's -2 even though -2 is negative.
    AddRow("b.gif", {"     4"});
    SortAscending = 1;
    ClickHeading(3);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"b.gif", "a.gif"}));
}

TEST_F(SortTest, LettersCompareAsCapitalsByteByByte) {
    struct Case {
        std::string first, second;
        int sign;  // of CompareRows(first, second) in ascending order
    };
    // Folding to capitals puts letters before '_' (0x5F) because 'Z' is 0x5A, and bytes compare
    // unsigned, so 'Z' is below the lead byte 0x83.
    const Case cases[] = {
        {"abc.gif", "ABC.GIF", 0},
        {"\x83\x41.jpg", "\x83\x61.jpg", 0},  // ア and ヂ: the second byte folds too
        {"ABC.GIF", "ABC.GIF.JPG", -1},
        {"Z.gif", "_a.gif", -1},
        {"z.gif", "\x83\x41.jpg", -1},
        {"1.gif", "a.gif", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " / " + c.second);
        Form1->ListView1->Items()->Clear();
        AddNames({c.first, c.second});
        TListItem* a = Form1->ListView1->Items()->Item(0);
        TListItem* b = Form1->ListView1->Items()->Item(1);
        SortAscending = 1;
        const int up = CompareRows(a, b, 0);
        // The expression (up > 0) - (up < 0) reduces the result to -1, 0 or 1, so only its sign is
        // checked.
        EXPECT_EQ((up > 0) - (up < 0), c.sign);
        SortAscending = 0;
        // Descending must give exactly the negated ascending result, not merely the opposite sign.
        EXPECT_EQ(CompareRows(a, b, 0), -up);
    }
}

TEST_F(SortTest, EqualRowsKeepTheirOrderAndAMissingTextIsEmpty) {
    AddRow("B.GIF", {"     1"});
    AddRow("b.gif", {"     1", "     5", "5", "GIF89a"});
    AddRow("a.gif", {"     1", "     5", "5", "GIF89a"});
    // With names folded, a.gif comes first, and B.GIF and b.gif tie, so they keep the order they
    // were added in.
    ClickHeading(0);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a.gif", "B.GIF", "b.gif"}));
    ClickHeading(4);  // descending; the row lacking its detail has the smallest text
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a.gif", "b.gif", "B.GIF"}));
}

TEST_F(SortTest, TheSelectionStaysWithItsRow) {
    AddNames({"c.gif", "a.gif", "b.gif"});
    // Selects c.gif, the first row, before the sort moves it to the end.
    ClickRow(0);
    ASSERT_EQ(Form1->ListView1->Selected()->Caption(), "c.gif");
    ClickHeading(0);
    EXPECT_EQ(Form1->ListView1->Selected()->Caption(), "c.gif");
    EXPECT_EQ(Form1->ListView1->Selected()->Index(), 2);
}

TEST_F(SortTest, AListWhoseWindowDoesNotExistYetSortsNothing) {
    // This form is constructed but never shown, so its list has no window yet.
    TForm1 hidden;
    TListItems* items = hidden.ListView1->Items();
    for (const char* name : {"b.gif", "a.gif"}) {
        items->Add()->setCaption(name);
    }
    EXPECT_FALSE(hidden.ListView1->CustomSort(CompareRows, 0));
    // Calling the handler directly leaves the rows unsorted but still flips the direction flag, as
    // a click on an empty list does.
    hidden.ListView1ColumnClick(hidden.ListView1, hidden.ListView1->Columns()->Items(0));
    EXPECT_EQ(items->Item(0)->Caption(), "b.gif");
    EXPECT_EQ(SortAscending, 0);
}
