/*
 * Checks the main window's layout as the fixture opens it: the fixed client size under the menu
 * bar, where the frame sits on the screen, each control's rectangle against a table, the order of
 * tab stops, the window font, the client area's scroll bars, the result list's headings and column
 * widths, the help menu, and the names that tie controls to their labels. SetUp from
 * MainWindowTest has already built and shown the window when each test starts. Most tests only
 * read state; two add rows to the result list to see how the columns respond.
 */
#include <QAccessible>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "tests/window/MainWindowFixture.h"

namespace {

// One expected rectangle for a control found by object name; for labels only left and top are
// compared, and their zero width and height go unused.
struct Placement {
    const char* name;
    int left, top, width, height;
};

}  // namespace

using LayoutTest = MainWindowTest;

// The client area is 480 by 315 and starts right under the menu bar, so the window's height is 315
// plus the menu bar's; equal minimum and maximum sizes mean the window cannot be resized.
TEST_F(LayoutTest, WindowHasItsCaptionFixedClientAreaAndFrame) {
    EXPECT_EQ(Form1->windowTitle().toStdString(), "Morelle for Windows95/NT");
    const QWidget* client = Form1->centralWidget();
    EXPECT_EQ(client->size(), QSize(480, 315));
    EXPECT_EQ(client->y(), Form1->menuBar()->height());
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());
    EXPECT_EQ(Form1->size(), QSize(480, 315 + Form1->menuBar()->height()));
    const Qt::WindowFlags flags = Form1->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    // The frame's centre, title bar and borders included, may lie at most 2 pixels from the
    // available area's centre, counted over both axes together.
    const QPoint screenCentre = Form1->screen()->availableGeometry().center();
    EXPECT_LE((Form1->frameGeometry().center() - screenCentre).manhattanLength(), 2);
}

// Centred where the screen has room for the window; a window larger than
// the screen (its size scaled up) keeps its title bar on the screen.
TEST_F(LayoutTest, WindowKeepsItsTitleBarOnTheScreen) {
    // Each axis is judged alone: a frame wider than the available area must start at its left edge
    // (a 1200-wide frame on a 1024-wide area has left equal to the area's left); a frame that fits
    // must lie wholly inside.
    const QRect available = Form1->screen()->availableGeometry();
    const QRect frame = Form1->frameGeometry();
    if (frame.width() > available.width()) {
        EXPECT_EQ(frame.left(), available.left());
    } else {
        EXPECT_GE(frame.left(), available.left());
        EXPECT_LE(frame.right(), available.right());
    }
    // The vertical rule pins the top edge, which is where the title bar is, whenever the frame is
    // taller than the screen.
    if (frame.height() > available.height()) {
        EXPECT_EQ(frame.top(), available.top());
    } else {
        EXPECT_GE(frame.top(), available.top());
        EXPECT_LE(frame.bottom(), available.bottom());
    }
}

TEST_F(LayoutTest, ControlsStandWhereTheLayoutPutsThem) {
    // Rectangles are relative to the client area. ListView1 is 481 wide, one pixel more than the
    // 480 client, which is why the client area scrolls sideways.
    const Placement placements[] = {
        {"DriveComboBox1", 8, 16, 145, 18},
        {"FileListBox1", 328, 16, 145, 97},
        {"DirectoryListBox1", 168, 16, 145, 97},
        {"Start", 8, 72, 75, 25},
        {"Exit", 88, 72, 75, 25},
        {"ListView1", 0, 120, 481, 193},
    };
    for (const Placement& p : placements) {
        const auto* control = Form1->FindComponent<QWidget>(p.name);
        EXPECT_EQ(control->geometry(), QRect(p.left, p.top, p.width, p.height)) << p.name;
    }
    const Placement labels[] = {
        {"Label1", 168, 0, 0, 0},
        {"Label2", 8, 0, 0, 0},
        {"Label3", 312, 0, 0, 0},
        {"Label4", 8, 104, 0, 0},
    };
    for (const Placement& p : labels) {
        const auto* label = Form1->FindComponent<TLabel>(p.name);
        EXPECT_EQ(label->pos(), QPoint(p.left, p.top)) << p.name;
        // A label's width must equal its text's advance in its own font, so changing a label's
        // text or font changes its width but not its position.
        EXPECT_EQ(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << p.name;
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(Form1->Label1->text().toStdString(), "処理対象フォルダ");
    EXPECT_EQ(Form1->Label2->text().toStdString(), "処理対象ディスク");
    EXPECT_EQ(Form1->Label3->text().toStdString(), "処理対象フォルダの内容（参照）");
    EXPECT_EQ(Form1->Label4->text().toStdString(), "ファイル情報");
    EXPECT_EQ(Form1->Start->text().toStdString(), "Start");
    EXPECT_EQ(Form1->Exit->text().toStdString(), "Exit");
}

TEST_F(LayoutTest, TabGoesThroughTheControlsInTheirOrder) {
    const std::vector<QWidget*> order = {
        Form1->DriveComboBox1, Form1->FileListBox1, Form1->DirectoryListBox1,
        Form1->Start,          Form1->Exit,         Form1->ListView1};
    // From each control the focus chain is followed past widgets that take no focus, hidden
    // widgets and widgets with a focus proxy, so only the next real tab stop is compared. The loop
    // stops one short of the end, so the step from ListView1 back to DriveComboBox1 is not checked
    // here.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus || !next->isVisible() ||
               next->focusProxy() != nullptr) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next, order[i + 1]) << i;
    }
}

// The first family named must be the requested one and a second family must be in the list;
// QFontInfo reports the family actually used, which the test expects to be that second one. The
// list and the button must share the window's font.
TEST_F(LayoutTest, WindowFontIsTheJapaneseGothicAtTwelvePixels) {
    const QFont font = Form1->font();
    ASSERT_FALSE(font.families().isEmpty());
    EXPECT_EQ(font.families().front().toStdString(), "ＭＳ Ｐゴシック");
    EXPECT_TRUE(font.families().contains("IPAPGothic"));
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(Form1->ListView1->font(), font);
    EXPECT_EQ(Form1->Start->font(), font);
    EXPECT_EQ(QFontInfo(font).family().toStdString(), "IPAPGothic");
}

TEST_F(LayoutTest, ListWiderThanTheClientAreaBringsBothScrollBars) {
    const QScrollBar* horizontal = ClientArea()->horizontalScrollBar();
    EXPECT_TRUE(horizontal->isVisible());
    EXPECT_TRUE(ClientArea()->verticalScrollBar()->isVisible());
    // The range is the content width, 481, minus the visible width: with a 463-pixel viewport the
    // maximum is 18.
    EXPECT_EQ(horizontal->maximum(), 481 - ClientArea()->viewport()->width());
    EXPECT_TRUE(horizontal->hasTracking());
}

TEST_F(LayoutTest, ResultListHasItsHeadingsAlignmentsAndFittedColumns) {
    const char* headings[] = {"ファイル名", "ファイルサイズ", "横サイズ", "縦サイズ",
                              "フォーマット詳細"};
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight,
                                        Qt::AlignRight, Qt::AlignLeft};
    QAbstractItemModel* model = Form1->ListView1->model();
    ASSERT_EQ(model->columnCount(), 5);
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(model->headerData(column, Qt::Horizontal).toString().toStdString(),
                  headings[column]);
        const auto alignment =
            model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        // Only the horizontal bits are compared, so a vertical flag stored with the heading's
        // alignment does not fail the check.
        EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, alignments[column]) << column;
        EXPECT_EQ(Form1->ListView1->Columns()->Items(column)->Index(), column);
    }
    QHeaderView* header = Form1->ListView1->header();
    // With no rows the columns together fill exactly the visible width.
    EXPECT_EQ(header->length(), Form1->ListView1->viewport()->width());
    EXPECT_TRUE(header->sectionsClickable());
    EXPECT_EQ(Form1->ListView1->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(Form1->ListView1->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// A 60-character name widens column 0 and may push the total past the viewport; clearing the rows
// must bring column 0 and the total back to their empty widths, so widths follow the rows present,
// not the widest row ever seen.
TEST_F(LayoutTest, ColumnsWidenToTheirTextsAndTheLastFillsTheRest) {
    const int nameWidth = Form1->ListView1->header()->sectionSize(0);
    AddRow(std::string(60, 'W') + ".gif", {"  1234", "   640", "480", "GIF89a"});
    QHeaderView* header = Form1->ListView1->header();
    EXPECT_GT(header->sectionSize(0), nameWidth);
    EXPECT_GE(header->length(), Form1->ListView1->viewport()->width());
    Form1->ListView1->Items()->Clear();
    EXPECT_EQ(header->sectionSize(0), nameWidth);
    EXPECT_EQ(header->length(), Form1->ListView1->viewport()->width());
}

TEST_F(LayoutTest, MenuHasTheHelpItems) {
    const QList<QAction*> bar = Form1->menuBar()->actions();
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar.front(), Form1->Help1->Action());
    EXPECT_EQ(bar.front()->text().toStdString(), "ﾍﾙﾌﾟ(&H)");
    ASSERT_NE(bar.front()->menu(), nullptr);
    const QList<QAction*> help = bar.front()->menu()->actions();
    ASSERT_EQ(help.size(), 2);
    EXPECT_EQ(help[0], Form1->Contents1->Action());
    EXPECT_EQ(help[1], Form1->About1->Action());
    EXPECT_EQ(help[0]->text().toStdString(), "目次(&C)");
    EXPECT_EQ(help[1]->text().toStdString(), "ﾊﾞｰｼﾞｮﾝ情報(&A)...");
    // Contents carries no shortcut of its own.
    EXPECT_TRUE(Form1->Contents1->Action()->shortcut().isEmpty());
}

TEST_F(LayoutTest, ControlsWithoutTextCarryTheirHeadingsForAssistiveTechnology) {
    // Each control without its own text takes its heading label's text as its accessible name.
    EXPECT_EQ(Form1->DriveComboBox1->accessibleName(), Form1->Label2->text());
    EXPECT_EQ(Form1->DirectoryListBox1->accessibleName(), Form1->Label1->text());
    EXPECT_EQ(Form1->FileListBox1->accessibleName(), Form1->Label3->text());
    EXPECT_EQ(Form1->ListView1->accessibleName(), Form1->Label4->text());
    // A caption passed as legacy bytes must come back from the model as decoded text, while a
    // sub-item's leading spaces are kept as given.
    AddRow("\x83\x41.jpg", {"    10", "     1", "1", ""});
    const QModelIndex cell = Form1->ListView1->model()->index(0, 0);
    EXPECT_EQ(cell.data().toString().toStdString(), "ア.jpg");
    EXPECT_EQ(Form1->ListView1->model()->index(0, 1).data().toString().toStdString(), "    10");
}
