#include "tests/window/MainWindowFixture.h"

// Rows put straight into the list, sorted by clicks on the headings.
class SortTest : public MainWindowTest {
  protected:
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

    ClickHeading(0);
    EXPECT_EQ(Captions(), up);
    EXPECT_EQ(SortAscending, 0);
    ClickHeading(0);
    EXPECT_EQ(Captions(), down);
    ClickHeading(1);  // ascending by size
    EXPECT_EQ(ColumnTexts(1), (std::vector<std::string>{"   100", "   200", "   300"}));
    ClickHeading(0);  // the direction goes on across columns: descending
    EXPECT_EQ(Captions(), down);
    EXPECT_EQ(SortAscending, 1);
}

TEST_F(SortTest, AClickOnAnEmptyListStillFlipsTheDirection) {
    ClickHeading(2);
    EXPECT_EQ(SortAscending, 0);
    AddNames({"a.gif", "b.gif"});
    ClickHeading(0);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"b.gif", "a.gif"}));
    EXPECT_EQ(SortAscending, 1);
}

TEST_F(SortTest, NumbersSortAsTheirTexts) {
    AddRow("small.jpg", {"999999", "    20", "20", ""});
    AddRow("large.jpg", {"1000000", "   100", "100", ""});
    ClickHeading(1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"large.jpg", "small.jpg"}));
    SortAscending = 1;
    ClickHeading(3);
    EXPECT_EQ(ColumnTexts(3), (std::vector<std::string>{"100", "20"}));
    SortAscending = 1;
    ClickHeading(2);
    EXPECT_EQ(ColumnTexts(2), (std::vector<std::string>{"    20", "   100"}));
}

TEST_F(SortTest, LettersCompareAsCapitalsByteByByte) {
    struct Case {
        std::string first, second;
        int sign;  // of CompareRows(first, second) in ascending order
    };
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
        EXPECT_EQ((up > 0) - (up < 0), c.sign);
        SortAscending = 0;
        EXPECT_EQ(CompareRows(a, b, 0), -up);
    }
}

TEST_F(SortTest, EqualRowsKeepTheirOrderAndAMissingTextIsEmpty) {
    AddRow("B.GIF", {"     1"});
    AddRow("b.gif", {"     1", "     5", "5", "GIF89a"});
    AddRow("a.gif", {"     1", "     5", "5", "GIF89a"});
    ClickHeading(0);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a.gif", "B.GIF", "b.gif"}));
    ClickHeading(4);  // descending; the row lacking its detail has the smallest text
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a.gif", "b.gif", "B.GIF"}));
}

TEST_F(SortTest, TheSelectionStaysWithItsRow) {
    AddNames({"c.gif", "a.gif", "b.gif"});
    ClickRow(0);
    ASSERT_EQ(Form1->ListView1->Selected()->Caption(), "c.gif");
    ClickHeading(0);
    EXPECT_EQ(Form1->ListView1->Selected()->Caption(), "c.gif");
    EXPECT_EQ(Form1->ListView1->Selected()->Index(), 2);
}

TEST_F(SortTest, AListWhoseWindowDoesNotExistYetSortsNothing) {
    TForm1 hidden;
    TListItems* items = hidden.ListView1->Items();
    for (const char* name : {"b.gif", "a.gif"}) {
        items->Add()->setCaption(name);
    }
    EXPECT_FALSE(hidden.ListView1->CustomSort(CompareRows, 0));
    hidden.ListView1ColumnClick(hidden.ListView1, hidden.ListView1->Columns()->Items(0));
    EXPECT_EQ(items->Item(0)->Caption(), "b.gif");
    EXPECT_EQ(SortAscending, 0);
}
