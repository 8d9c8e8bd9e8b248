#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QTimer>

#include "tests/window/MainWindowFixture.h"

namespace {

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*>::size_type buttons = 0;
    Qt::WindowModality modality = Qt::NonModal;
    int width = 0;
};

}  // namespace

using VersionBoxTest = MainWindowTest;

// The real box, shown on the offscreen screen and closed by its OK button.
TEST_F(VersionBoxTest, ShowsItsWholeCaptionWithOneOkButtonAndNoIcon) {
    SetMessageBoxForTesting({});
    SeenBox seen;
    QTimer poll;
    WhenABoxShows(poll, [&seen](QMessageBox& box) {
        seen = {box.windowTitle(),    box.text(),           box.icon(),
                box.buttons().size(), box.windowModality(), box.width()};
        box.button(QMessageBox::Ok)->click();
    });
    Form1->About1->Action()->trigger();

    EXPECT_EQ(seen.caption.toStdString(), "バージョン情報");
    EXPECT_EQ(seen.text.toStdString(), "Morelle Ver1.00");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    // The caption in a bold 11-point title font, the largest that desktops
    // commonly draw titles in, beside three buttons as wide as a line.
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    title.setPointSize(11);
    const QFontMetrics metrics(title);
    EXPECT_GE(seen.width, metrics.horizontalAdvance(seen.caption) + 3 * metrics.height());
}
