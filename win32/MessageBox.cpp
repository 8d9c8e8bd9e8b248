#include "win32/MessageBox.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "win32/TestReplacement.h"

namespace {

using MessageBoxFunction = std::function<int(HWND, LPCSTR, LPCSTR, UINT)>;

QMessageBox::Icon IconFor(UINT type) {
    return (type & MB_ICONERROR) != 0 ? QMessageBox::Critical : QMessageBox::NoIcon;
}

// The width a box needs so that the window manager's title bar shows its
// whole caption. The title bar's font is the window manager's, so the
// platform's title font is taken bold and at no less than the largest size
// common desktops use, beside room for the title bar's icon and buttons
// (each a little wider than a line of that font is high).
int TitleBarWidth(const QString& caption) {
    constexpr qreal kLargestTitlePoints = 11;
    constexpr int kTitleBarItems = 4;
    constexpr int kMinimumWidth = 240;
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    if (font.pointSizeF() < kLargestTitlePoints) {
        font.setPointSizeF(kLargestTitlePoints);
    }
    const QFontMetrics metrics(font);
    const int titleBarItems = kTitleBarItems * (metrics.height() + metrics.averageCharWidth());
    return std::max(kMinimumWidth, metrics.horizontalAdvance(caption) + titleBarItems);
}

// Widens a box to at least width: its layout (a grid) gets a row that is
// that wide and has no height.
void WidenTo(QMessageBox& box, int width) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid != nullptr) {
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (const auto& replacement = TestReplacement<MessageBoxFunction>()) {
        return replacement(owner, text, caption, type);
    }
    QMessageBox box(IconFor(type), QString::fromUtf8(caption), QString::fromUtf8(text),
                    QMessageBox::Ok, static_cast<QWidget*>(owner));
    box.setWindowModality(Qt::ApplicationModal);
    WidenTo(box, TitleBarWidth(box.windowTitle()));
    box.exec();
    return IDOK;
}

void SetMessageBoxForTesting(MessageBoxFunction replacement) {
    TestReplacement<MessageBoxFunction>() = std::move(replacement);
}
