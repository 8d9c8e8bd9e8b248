/*
 * Shows a non-modal information box naming a missing help file, and keeps at most one such box
 * open by raising the existing one instead of making another.
 */
#include "helpviewer/MissingHelpNote.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace MissingHelpNote {

void Show(std::string_view name) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    // The pointer clears when the note, deleted on close, goes away, so a later call makes a new
    // note.
    static QPointer<QMessageBox> note;
    if (note) {
        note->raise();
        note->activateWindow();
        return;
    }
    const auto text = QStringLiteral("ヘルプファイル %1 が見つかりません")
                          .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    note = new QMessageBox(QMessageBox::Information, QStringLiteral("ヘルプ"), text);
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->setWindowModality(Qt::NonModal);
    note->show();
}

}  // namespace MissingHelpNote
