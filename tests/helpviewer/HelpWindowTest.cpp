/*
 * Checks window placement against a fixed screen of 1280 by 770 available pixels, then the help
 * window shown over an owner window on the real screen. The fixture opens help through
 * HelpViewer::ShowContents and finds the page as the QTextBrowser of the other visible top-level
 * window. TearDown closes every top-level window and flushes deferred deletes, and the placement
 * test also calls it between cases. That way each case's ShowHelp finds a freshly opened window.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <string>

#include "helpviewer/HelpViewer.h"
#include "tests/support/TempFolder.h"
#include "win32/WindowPlacement.h"

namespace {

// A screen of 1280 x 800 below a panel of 30 pixels.
const QRect kAvailable(0, 30, 1280, 770);

// Worked cases: an owner spanning x 100 to 590 leaves 690 pixels on the right, so a 600-wide frame
// goes at 590. An owner spanning 300 to 790 leaves 490 on the right and 300 on the left, so the
// frame goes against the right edge at 1280 - 600 = 680. An owner at y 500 with a 500-tall frame
// is lifted to 800 - 500 = 300.
TEST(WindowPlacement, PutsAFrameBesideItsOwnerAndAlwaysOnTheScreen) {
    const struct {
        const char* label;
        QRect owner;
        QSize frame;
        QPoint expected;
    } cases[] = {
        {"RightOfTheOwner", QRect(100, 100, 490, 360), QSize(600, 500), QPoint(590, 100)},
        {"LeftWhereTheRightHasNoRoom", QRect(700, 100, 490, 360), QSize(600, 500),
         QPoint(100, 100)},
        {"RoomierSideAgainstTheScreensEdgeWhereNeitherHasRoom", QRect(300, 200, 490, 360),
         QSize(600, 500), QPoint(680, 200)},
        {"RoomierLeftSide", QRect(700, 200, 490, 360), QSize(800, 500), QPoint(0, 200)},
        {"BesideButMovedUpToFitTheScreensFoot", QRect(0, 500, 490, 300), QSize(600, 500),
         QPoint(490, 300)},
        {"BesideAnOwnerOffTheScreenComesBackOnIt", QRect(-2000, -900, 490, 360), QSize(600, 500),
         QPoint(0, 30)},
        {"LargerThanTheScreenAtItsTopLeft", QRect(100, 100, 490, 360), QSize(1500, 900),
         QPoint(0, 30)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowPlacement::Beside(c.owner, c.frame, kAvailable), c.expected) << c.label;
    }
}

// A frame at (1000, 600) of 600 by 400 is pulled back to (1280 - 600, 800 - 400) = (680, 400). A
// frame larger than the screen is pinned to the left edge and to the top of 30, keeping its title
// bar reachable.
TEST(WindowPlacement, KeepsAFrameOnTheScreenAndItsTitleBarWhenItIsLarger) {
    const struct {
        const char* label;
        QRect frame;
        QPoint expected;
    } cases[] = {
        {"OnTheScreenStays", QRect(10, 40, 600, 400), QPoint(10, 40)},
        {"PastTheRightAndFootMovesIn", QRect(1000, 600, 600, 400), QPoint(680, 400)},
        {"PastTheLeftAndTopMovesIn", QRect(-50, -10, 600, 400), QPoint(0, 30)},
        // A window made three times larger by scaling, centred on the screen.
        {"WiderAndTallerKeepsItsTitleBar", QRect(-78, -87, 1436, 1004), QPoint(0, 30)},
        {"WiderOnlyKeepsItsLeftEdge", QRect(-78, 100, 1436, 400), QPoint(0, 100)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowPlacement::KeptOn(c.frame, kAvailable), c.expected) << c.label;
    }
}

// The help window over an owner window on the offscreen screen, showing the
// build's own help page.
class HelpWindowTest : public testing::Test {
  protected:
    // Deferred deletes are sent explicitly because no event loop runs between cases to process
    // them.
    void TearDown() override {
        for (auto* widget : QApplication::topLevelWidgets()) {
            widget->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The page of the help window, once shown.
    QTextBrowser* ShowHelp() {
        // Any result other than 1 counts as the help not having been shown.
        if (HelpViewer::ShowContents(&owner_, "Mrlv.hlp", {MORELLE_PROGRAM_FOLDER}) != 1) {
            return nullptr;
        }
        // This assumes the help window is the only visible top-level besides the owner.
        for (auto* widget : QApplication::topLevelWidgets()) {
            if (widget != &owner_ && widget->isVisible()) {
                return widget->findChild<QTextBrowser*>();
            }
        }
        return nullptr;
    }

    // Returns the first tool button whose visible text matches, or null when none does.
    static QToolButton* Button(const QWidget* window, const QString& text) {
        for (auto* button : window->findChildren<QToolButton*>()) {
            if (button->text() == text) {
                return button;
            }
        }
        return nullptr;
    }

    QWidget owner_;
};

TEST_F(HelpWindowTest, OpensBesideItsOwnerOnTheScreen) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The width must be at least 800 so that the 150-wide owners in the first two cases leave room
    // for the help window beside them.
    ASSERT_GE(available.width(), 800);
    const struct {
        const char* label;
        QRect owner;
        bool beside;
    } cases[] = {
        {"RoomOnTheRight", QRect(available.topLeft() + QPoint(20, 20), QSize(150, 100)), true},
        {"RoomOnTheLeft", QRect(available.topRight() + QPoint(-170, 20), QSize(150, 100)), true},
        {"NoRoomBeside", available.adjusted(100, 50, -100, -50), false},
    };
    for (const auto& c : cases) {
        owner_.setGeometry(c.owner);
        owner_.show();
        const QTextBrowser* page = ShowHelp();
        ASSERT_NE(page, nullptr) << c.label;
        const QRect help = page->window()->frameGeometry();
        const QRect owner = owner_.frameGeometry();
        EXPECT_TRUE(available.contains(help)) << c.label;
        EXPECT_EQ(help.top(), owner.top()) << c.label;
        if (c.beside) {
            EXPECT_FALSE(help.intersects(owner)) << c.label;
        } else {
            // When neither side has room, the help window is placed against the screen's right
            // edge.
            EXPECT_EQ(help.right(), available.right()) << c.label;
        }
        // Closing every window here means the next case's owner_ is shown again, at 115, before
        // help opens.
        TearDown();
    }
}

// Back and Forward go through the places the page's links led to, by the
// keys as by the buttons, which say what they do in the window's language.
TEST_F(HelpWindowTest, GoesBackAndForwardByKeysAndButtons) {
    owner_.show();
    QTextBrowser* page = ShowHelp();
    ASSERT_NE(page, nullptr);
    QWidget* window = page->window();
    // Shrinking the window makes the page scroll, so following a link shows as a scroll value
    // above 0.
    window->resize(400, 300);
    QCoreApplication::processEvents();
    QToolButton* back = Button(window, QStringLiteral("戻る"));
    QToolButton* forward = Button(window, QStringLiteral("進む"));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(forward, nullptr);
    for (QToolButton* button : {back, forward}) {
        const QAccessibleInterface* told = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(told->text(QAccessible::Name), button->text());
        EXPECT_EQ(told->role(), QAccessible::Button);
    }
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());

    const QScrollBar* scroll = page->verticalScrollBar();
    QTextCursor link = page->document()->find(QStringLiteral("ファイルを開く"));
    ASSERT_FALSE(link.isNull());
    // Moving one character into the found text puts the click inside the link rather than on its
    // edge.
    link.setPosition(link.selectionStart() + 1);
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->cursorRect(link).center());
    // A link within the same page only scrolls, so the scroll position stands for the place
    // visited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->value() > 0; }));
    const int section = scroll->value();
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());

    const struct {
        const char* label;
        std::function<void()> press;
        int expected;
    } steps[] = {
        {"Alt+Left", [&] { QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier); }, 0},
        {"Alt+Right", [&] { QTest::keyClick(page, Qt::Key_Right, Qt::AltModifier); }, section},
        {"Backspace", [&] { QTest::keyClick(page, Qt::Key_Backspace); }, 0},
        {"ForwardButton", [&] { QTest::mouseClick(forward, Qt::LeftButton); }, section},
        {"BackButton", [&] { QTest::mouseClick(back, Qt::LeftButton); }, 0},
        {"BackAtTheFirstPlaceStays", [&] { QTest::keyClick(page, Qt::Key_Backspace); }, 0},
    };
    // The steps run in order, each starting from the place the previous step left.
    for (const auto& step : steps) {
        step.press();
        QCoreApplication::processEvents();
        EXPECT_EQ(scroll->value(), step.expected) << step.label;
    }
    // After the final Back, Forward has a place to return to. The window stays visible, so
    // Backspace at the first place does not close it.
    EXPECT_FALSE(back->isEnabled());
    EXPECT_TRUE(forward->isEnabled());
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
