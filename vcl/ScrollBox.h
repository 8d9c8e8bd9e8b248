#pragma once

#include <QScrollArea>

// The part of a form that holds its controls and scrolls them when they
// reach past the client area. It scrolls by its scroll bars and, when a
// control takes the focus from the keyboard, just far enough to show that
// control; never for a key. It takes no focus itself, so it is no Tab stop,
// and a key that the focused control leaves unused goes past it.
class ScrollBox : public QScrollArea {
  public:
    explicit ScrollBox(QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
};
