#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <cstdlib>

#include "tests/support/ImageBytes.h"
#include "tests/window/MainWindowFixture.h"

// How much a pixel's red, green and blue must change together for the
// change to be seen at a glance: a third of the way from black to white.
constexpr int kStrongChange = 255;

// Every control that takes the focus shows it, from the moment the window
// appears, whether it has a current row or not.
class FocusTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    // The control as drawn, with the focus on it or elsewhere.
    static QImage Drawn(QWidget* control, bool focused) {
        QWidget* elsewhere = control == Form1->Exit ? Form1->Start : Form1->Exit;
        (focused ? control : elsewhere)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        return control->grab().toImage();
    }

    static std::vector<QWidget*> Controls() {
        return {Form1->DriveComboBox1, Form1->FileListBox1, Form1->DirectoryListBox1,
                Form1->Start,          Form1->Exit,         Form1->ListView1};
    }

    static void ExpectEachDrawsItsFocus(const char* when) {
        for (QWidget* control : Controls()) {
            const QImage without = Drawn(control, false);
            const QImage with = Drawn(control, true);
            EXPECT_EQ(with.size(), without.size()) << when;
            EXPECT_NE(with, without)
                << control->objectName().toStdString() << " shows no focus " << when;
        }
    }
};

TEST_F(FocusTest, TheControlThatHasTheFocusWhenTheWindowAppearsShowsIt) {
    ASSERT_EQ(QApplication::focusWidget(), Form1->DriveComboBox1);
    const QImage first = Form1->DriveComboBox1->grab().toImage();
    EXPECT_EQ(first, Drawn(Form1->DriveComboBox1, true));
    EXPECT_NE(first, Drawn(Form1->DriveComboBox1, false));
}

TEST_F(FocusTest, EachControlShowsItsFocusWithRowsAndWithout) {
    ExpectEachDrawsItsFocus("in an empty folder");
    WriteFile("a.gif", Gif("GIF89a", 1, 1));
    WriteFile("b.gif", Gif("GIF89a", 2, 1));
    ReopenWindow();
    Click(Form1->Start);
    ASSERT_EQ(Captions().size(), 2u);
    ExpectEachDrawsItsFocus("with rows and no current row");
    ClickRow(1);
    ExpectEachDrawsItsFocus("with a current row");
}

// On a highlighted row, too, the focus stands out: in each list the focus
// frame changes, strongly, at least as many pixels as the list is wide.
TEST_F(FocusTest, EachListShowsItsFocusOnAHighlightedRowClearly) {
    WriteFile("a.gif", Gif("GIF89a", 1, 1));
    MakeFolder("sub");
    ReopenWindow();
    Click(Form1->Start);
    ClickRow(0);
    Form1->FileListBox1->setCurrentRow(0);
    for (QAbstractItemView* list : std::vector<QAbstractItemView*>{
             Form1->FileListBox1, Form1->DirectoryListBox1, Form1->ListView1}) {
        ASSERT_TRUE(list->selectionModel()->isSelected(list->currentIndex()))
            << list->objectName().toStdString();
        const QImage without = Drawn(list, false).convertToFormat(QImage::Format_RGB32);
        const QImage with = Drawn(list, true).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(with.size(), without.size());
        int strong = 0;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                const QRgb a = with.pixel(x, y);
                const QRgb b = without.pixel(x, y);
                const int change = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                   std::abs(qBlue(a) - qBlue(b));
                strong += change >= kStrongChange ? 1 : 0;
            }
        }
        EXPECT_GE(strong, list->viewport()->width())
            << list->objectName().toStdString() << " shows its focus faintly";
    }
}
