#include "win32/MessageBox.h"

#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <utility>

namespace {

std::function<int(HWND, LPCSTR, LPCSTR, UINT)>& Replacement() {
    static std::function<int(HWND, LPCSTR, LPCSTR, UINT)> replacement;
    return replacement;
}

QMessageBox::Icon IconFor(UINT type) {
    return (type & MB_ICONERROR) != 0 ? QMessageBox::Critical : QMessageBox::NoIcon;
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (Replacement()) {
        return Replacement()(owner, text, caption, type);
    }
    QMessageBox box(IconFor(type), QString::fromUtf8(caption), QString::fromUtf8(text),
                    QMessageBox::Ok, static_cast<QWidget*>(owner));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return IDOK;
}

void SetMessageBoxForTesting(std::function<int(HWND, LPCSTR, LPCSTR, UINT)> replacement) {
    Replacement() = std::move(replacement);
}
