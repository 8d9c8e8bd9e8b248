/*
 * Turns a contents request into a shown page: it finds the file, opens it in the help window, and
 * falls back to the missing-file note when either step fails.
 */
#include "helpviewer/HelpViewer.h"

#include <QApplication>

#include "helpviewer/HelpFileSearch.h"
#include "helpviewer/HelpWindow.h"
#include "helpviewer/MissingHelpNote.h"

namespace HelpViewer {

BOOL ShowContents(HWND owner, LPCSTR helpFile, const std::vector<std::string>& folders) {
    // No window or note can be made without a widget application.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return 0;
    }
    const auto found = HelpFileSearch::Find(helpFile, folders);
    if (!found || !HelpWindow::Show(static_cast<QWidget*>(owner), *found)) {
        MissingHelpNote::Show(helpFile);
        return 0;
    }
    return 1;
}

}  // namespace HelpViewer
