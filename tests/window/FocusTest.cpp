#include <QApplication>
#include <QImage>

#include "tests/support/ImageBytes.h"
#include "tests/window/MainWindowFixture.h"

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
