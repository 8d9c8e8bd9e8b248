/*
 * Tests the Start button, which scans the folder the panes show into ListView1, and the Exit
 * button. Image files are written with the ImageBytes helpers. Most tests then reopen the window
 * before navigating into a folder. One test swaps the scan's openat through a ScanContext so that
 * it fails partway, then checks the message box, the buttons and the rows kept so far.
 */
#include <fcntl.h>

#include <QTimer>

#include "probe/ScanContext.h"
#include "tests/support/ImageBytes.h"
#include "tests/window/MainWindowFixture.h"

using StartTest = MainWindowTest;

TEST_F(StartTest, ScansTheFolderThePanesShowAndEnablesTheButtonsAgain) {
    MakeFolder("pics");
    // The notes.txt file shows that non-image files are not listed, so wide.gif is the only row.
    WriteFile("pics/wide.gif", Gif("GIF89a", 640, 480));
    WriteFile("pics/notes.txt", "not listed");
    WriteFile("top.bmp", Bitmap(40, 2, 3));
    ReopenWindow();
    DoubleClickFolderEntry("pics");

    Click(Form1->Start);
    EXPECT_EQ(ListedCount, 1);
    EXPECT_EQ(Captions(), std::vector<std::string>{"wide.gif"});
    const TStrings* texts = Form1->ListView1->Items()->Item(0)->SubItems();
    ASSERT_EQ(texts->Count(), 4);
    // Subitem 1 is the width padded to six characters, subitem 2 the unpadded height, and subitem
    // 3 the format read from the GIF header.
    EXPECT_EQ(texts->Strings(1), "   640");
    EXPECT_EQ(texts->Strings(2), "480");
    EXPECT_EQ(texts->Strings(3), "GIF89a");
    EXPECT_TRUE(Form1->Start->isEnabled());
    EXPECT_TRUE(Form1->Exit->isEnabled());
    EXPECT_TRUE(boxes_.empty());

    // A second Start replaces the rows.
    WriteFile("pics/old.bmp", Bitmap(12, 4, 5));
    Click(Form1->Start);
    // Two rows rather than three show that the earlier row was cleared before the rescan.
    EXPECT_EQ(ListedCount, 2);
    EXPECT_EQ(Form1->ListView1->Items()->Count(), 2);
}

TEST_F(StartTest, AFolderWithOnlySubfoldersKeepsTheRowsShown) {
    WriteFile("a.gif", Gif("GIF87a", 1, 1));
    MakeFolder("empty");
    MakeFolder("empty/inner");
    ReopenWindow();
    Click(Form1->Start);
    // The assertion stops here if the first scan missed a.gif, since the rest checks that this row
    // survives.
    ASSERT_EQ(ListedCount, 1);
    DoubleClickFolderEntry("empty");
    Click(Form1->Start);
    // A folder without files lists nothing and leaves the previous rows in place rather than
    // clearing them.
    EXPECT_EQ(ListedCount, 0);
    EXPECT_EQ(Captions(), std::vector<std::string>{"a.gif"});
}

namespace {

int opensBeforeFailure = 0;

// Stands for the platform running out of memory partway through a scan.
int OpenThatFailsLater(int folder, const char* name, int flags) {
    // This is a post-decrement: starting from 1, the first open passes and leaves 0, and the
    // second call throws and leaves -1.
    if (opensBeforeFailure-- == 0) {
        throw Exception("メモリが不足しています");
    }
    return ::openat(folder, name, flags);
}

}  // namespace

TEST_F(StartTest, AnErrorDuringTheScanIsShownWithTheButtonsEnabledAndRowsSoFarKept) {
    WriteFile("a.gif", Gif("GIF87a", 1, 1));
    WriteFile("b.gif", Gif("GIF87a", 2, 2));
    opensBeforeFailure = 1;
    ScanContext failingLater;
    failingLater.openAt = OpenThatFailsLater;
    Form1->SetScanContext(failingLater);
    bool enabledWhenShown = false;
    // The replacement box records whether both buttons were already enabled when the message
    // appeared, not only after it closed.
    SetMessageBoxForTesting([&](HWND, LPCSTR text, LPCSTR caption, UINT type) {
        enabledWhenShown = Form1->Start->isEnabled() && Form1->Exit->isEnabled();
        boxes_.push_back({nullptr, text, caption, type});
        return IDOK;
    });

    Click(Form1->Start);
    ASSERT_EQ(boxes_.size(), 1u);
    // The exception text gets a full stop appended, like the other messages.
    EXPECT_EQ(boxes_[0].text, "メモリが不足しています.");
    EXPECT_EQ(boxes_[0].type, MB_ICONERROR | MB_OK);
    EXPECT_TRUE(enabledWhenShown);
    EXPECT_TRUE(Form1->Start->isEnabled());
    EXPECT_TRUE(Form1->Exit->isEnabled());
    EXPECT_EQ(ListedCount, 1);
    // The second row exists but has no subitems, because the scan stopped before filling it.
    ASSERT_EQ(Form1->ListView1->Items()->Count(), 2);
    EXPECT_EQ(Form1->ListView1->Items()->Item(0)->SubItems()->Count(), 4);
    EXPECT_EQ(Form1->ListView1->Items()->Item(1)->SubItems()->Count(), 0);
}

TEST_F(StartTest, ExitEndsTheEventLoop) {
    QTimer::singleShot(0, Form1, [] { QTest::mouseClick(Form1->Exit, Qt::LeftButton); });
    Application->Run();
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(boxes_.empty());

    // Once ended, the program runs no event loop again: Run returns at once
    // with the window still closed. A loop that did start is ended here.
    QTimer stray;
    stray.setSingleShot(true);
    // If the second Run did start a loop, this timer ends it so the test cannot hang.
    QObject::connect(&stray, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stray.start(0);
    Application->Run();
    EXPECT_FALSE(Form1->isVisible());
}

TEST_F(StartTest, StartFromTheKeyboardKeepsTheFocusAndTheWindowStill) {
    WriteFile("a.gif", Gif("GIF87a", 1, 1));
    Form1->Start->setFocus();
    // Space activates the focused button, which is the keyboard path to Start.
    QTest::keyClick(Form1->Start, Qt::Key_Space);
    EXPECT_EQ(ListedCount, 1);
    EXPECT_EQ(Form1->focusWidget(), Form1->Start);
    // The form's scroll position stays at the origin, so the scan does not scroll the window.
    EXPECT_EQ(FormScroll(), QPoint(0, 0));
}
