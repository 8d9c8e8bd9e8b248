/*
 * Sets up a frameless, focusless scroll area that ignores keys and, when focus moves by Tab,
 * scrolls just far enough to show the newly focused child.
 */
#include "vcl/ScrollBox.h"

#include <QKeyEvent>

ScrollBox::ScrollBox(QWidget* parent) : QScrollArea(parent) {
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
}

void ScrollBox::keyPressEvent(QKeyEvent* event) {
    // Ignoring the key passes it to the parent, so arrow and page keys never scroll the box.
    event->ignore();
}

bool ScrollBox::focusNextPrevChild(bool next) {
    if (!QWidget::focusNextPrevChild(next)) {
        return false;
    }
    if (QWidget* focused = focusWidget()) {
        // Zero margins scroll just far enough to bring the focused control fully into view.
        ensureWidgetVisible(focused, 0, 0);
    }
    return true;
}
