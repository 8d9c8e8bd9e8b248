#pragma once

#include <QPaintEvent>
#include <QPainter>
#include <QRect>

class QAbstractItemView;
class QWidget;

// The class library's controls show which of them has the focus by a
// dotted frame: around a button's caption, a drive box's text, and a list's
// current row (its first row while it has none, its whole inside while it
// holds no row). The frame is drawn here, by the program's own rule, never
// left to the style, whose focus frames differ from one toolkit version to
// the next and from one window state to another: a 1-pixel line whose
// pixels alternate between the control's text and background colours,
// which stands out on any row, highlighted or not.
void DrawFocusFrame(QPainter& painter, const QWidget& control, const QRect& rect);

// Called by a list's paintEvent after Qt's; draws nothing while the list is
// without the focus.
void DrawListFocus(QAbstractItemView& list);

// A control whose focus frame lies inside its edge.
template <class Control>
class TFocusFramed : public Control {
  protected:
    void paintEvent(QPaintEvent* event) override {
        Control::paintEvent(event);
        if (this->hasFocus()) {
            constexpr int kInside = 3;
            QPainter painter(this);
            DrawFocusFrame(painter, *this,
                           this->rect().adjusted(kInside, kInside, -kInside, -kInside));
        }
    }
};
