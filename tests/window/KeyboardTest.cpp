#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <cstdint>

#include "helpviewer/Help.h"
#include "tests/support/ImageBytes.h"
#include "tests/window/MainWindowFixture.h"

// The window driven from the keyboard, as it is when it has just appeared.
class KeyboardTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    void ReopenActiveWindow() {
        ReopenWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    static QWidget* Focused() { return QApplication::focusWidget(); }
    static std::string FocusedName() { return Focused() ? Name(Focused()) : "nothing"; }
    static std::string Name(const QWidget* widget) { return widget->objectName().toStdString(); }
    static void Press(Qt::Key key) { QTest::keyClick(Focused(), key); }

    void WriteGifs(std::uint16_t count) {
        for (std::uint16_t i = 0; i < count; ++i) {
            WriteFile("pic" + std::to_string(i) + ".gif",
                      Gif("GIF89a", static_cast<std::uint16_t>(i + 1), 1));
        }
    }
};

TEST_F(KeyboardTest, FocusStartsOnTheDriveBoxAndTabWalksTheControlsInTheirOrder) {
    EXPECT_EQ(Focused(), Form1->DriveComboBox1) << FocusedName();
    EXPECT_EQ(Form1->centralWidget()->focusPolicy(), Qt::NoFocus);
    const std::vector<QWidget*> order = {Form1->FileListBox1, Form1->DirectoryListBox1,
                                         Form1->Start,        Form1->Exit,
                                         Form1->ListView1,    Form1->DriveComboBox1};
    for (QWidget* next : order) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), next) << "Tab to " << Name(next) << " went to " << FocusedName();
    }
    for (auto back = order.rbegin() + 1; back != order.rend(); ++back) {
        Press(Qt::Key_Backtab);
        EXPECT_EQ(Focused(), *back)
            << "Shift+Tab to " << Name(*back) << " went to " << FocusedName();
    }
}

TEST_F(KeyboardTest, EnterAndReturnOnAFocusedButtonPressIt) {
    WriteGifs(1);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        ListedCount = -1;
        Form1->Start->setFocus(Qt::TabFocusReason);
        Press(key);
        EXPECT_EQ(ListedCount, 1) << key;
        EXPECT_EQ(Focused(), Form1->Start) << key;
    }
    EXPECT_TRUE(boxes_.empty());
}

// Keys a list cannot use at its first or last row go on to the window,
// which does nothing with them: the form stays where it is, and so does the
// focus.
TEST_F(KeyboardTest, KeysThatAListLeavesUnusedNeverScrollTheForm) {
    WriteGifs(12);
    MakeFolder("sub");
    ReopenActiveWindow();
    Form1->Start->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    ASSERT_EQ(ListedCount, 12);
    const Qt::Key keys[] = {Qt::Key_End,  Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Right,
                            Qt::Key_Home, Qt::Key_Up,   Qt::Key_PageUp,   Qt::Key_Left,
                            Qt::Key_Down, Qt::Key_Down, Qt::Key_End,      Qt::Key_Down};
    for (QWidget* list :
         std::vector<QWidget*>{Form1->FileListBox1, Form1->DirectoryListBox1, Form1->ListView1}) {
        list->setFocus(Qt::TabFocusReason);
        const QPoint scroll = FormScroll();
        for (const Qt::Key key : keys) {
            Press(key);
            EXPECT_EQ(FormScroll(), scroll) << Name(list) << " key " << key;
            EXPECT_EQ(Focused(), list) << Name(list) << " key " << key;
        }
    }
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(KeyboardTest, TheFirstDownInAListWithoutACurrentRowSelectsTheFirstRow) {
    WriteGifs(3);
    ReopenActiveWindow();
    Form1->Start->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    ASSERT_EQ(ListedCount, 3);

    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), Form1->ListView1) << FocusedName();
    EXPECT_EQ(Form1->ListView1->Selected(), nullptr);
    Press(Qt::Key_Down);
    EXPECT_EQ(Form1->ListView1->Selected(), Form1->ListView1->Items()->Item(0));

    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), Form1->FileListBox1) << FocusedName();
    EXPECT_TRUE(Form1->FileListBox1->selectedItems().isEmpty());
    Press(Qt::Key_Down);
    ASSERT_EQ(Form1->FileListBox1->selectedItems().size(), 1);
    EXPECT_EQ(Form1->FileListBox1->row(Form1->FileListBox1->selectedItems().front()), 0);
}

// The button's own keeping of the focus works however it is disabled, also
// through Qt's QWidget::setEnabled called on the button as a plain widget.
TEST_F(KeyboardTest, AFocusedButtonDisabledAndEnabledAgainKeepsTheFocus) {
    Form1->Start->setFocus(Qt::TabFocusReason);
    QWidget& start = *Form1->Start;
    start.setEnabled(false);
    EXPECT_EQ(Focused(), nullptr) << FocusedName();
    start.setEnabled(true);
    EXPECT_EQ(Focused(), Form1->Start) << FocusedName();
    EXPECT_EQ(FormScroll(), QPoint(0, 0));
}

// Return and Enter on the result list do what a double-click does on the
// row that is current; with no current row they open nothing.
TEST_F(KeyboardTest, ReturnOnTheCurrentRowOpensItAsADoubleClickDoes) {
    WriteGifs(3);
    ReopenActiveWindow();
    Click(Form1->Start);
    ASSERT_EQ(ListedCount, 3);
    DoubleClickRow(1);
    ASSERT_EQ(opens_.size(), 1u);
    const OpenCall doubleClicked = opens_.front();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        opens_.clear();
        ReopenActiveWindow();
        Click(Form1->Start);
        Form1->ListView1->setFocus(Qt::TabFocusReason);
        Press(key);
        EXPECT_TRUE(opens_.empty()) << key << " with no current row";
        Press(Qt::Key_Down);
        Press(Qt::Key_Down);
        Press(key);
        ASSERT_EQ(opens_.size(), 1u) << key;
        EXPECT_EQ(opens_[0].file, doubleClicked.file) << key;
        EXPECT_EQ(opens_[0].verb, doubleClicked.verb) << key;
        EXPECT_EQ(opens_[0].directory, doubleClicked.directory) << key;
        EXPECT_EQ(Focused(), Form1->ListView1) << key;
    }
    EXPECT_TRUE(boxes_.empty());
}

// F1 shows the help file's contents, as Help, Contents does, wherever the
// focus is in the window.
TEST_F(KeyboardTest, F1ShowsTheHelpContentsFromEveryControl) {
    const std::vector<QWidget*> controls = {
        Form1->DriveComboBox1, Form1->FileListBox1, Form1->DirectoryListBox1,
        Form1->Start,          Form1->Exit,         Form1->ListView1};
    for (QWidget* control : controls) {
        helps_.clear();
        control->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_F1);
        ASSERT_EQ(helps_.size(), 1u) << Name(control);
        EXPECT_EQ(helps_[0].command, HELP_CONTENTS) << Name(control);
        EXPECT_EQ(helps_[0].file, "Mrlv.hlp") << Name(control);
        EXPECT_EQ(Focused(), control) << Name(control);
    }
    EXPECT_TRUE(boxes_.empty());
}

// Escape closes the version box, and the control that had the focus has it
// again: keys and the window's shortcuts work at once.
TEST_F(KeyboardTest, AfterEscapeClosesTheVersionBoxTheFocusIsWhereItWas) {
    SetMessageBoxForTesting({});
    bool escaped = false;
    QTimer poll;
    Form1->Exit->setFocus(Qt::TabFocusReason);
    WhenABoxShows(poll, [&escaped](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        escaped = true;
    });
    Form1->About1->Action()->trigger();
    ASSERT_TRUE(escaped);
    EXPECT_TRUE(QTest::qWaitFor([] { return Focused() == Form1->Exit; })) << FocusedName();
    Press(Qt::Key_F1);
    EXPECT_EQ(helps_.size(), 1u);
}
