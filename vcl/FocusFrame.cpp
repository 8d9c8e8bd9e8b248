#include "vcl/FocusFrame.h"

#include <QAbstractItemView>
#include <QPen>

namespace {

// The row the focus lies on, across the whole inside: the current row, or
// the first while there is none; the whole inside when there is no row.
QRect FrameRect(const QAbstractItemView& list) {
    const QRect inside = list.viewport()->rect();
    const QAbstractItemModel* model = list.model();
    if (model == nullptr || model->rowCount(list.rootIndex()) == 0) {
        return inside;
    }
    const QModelIndex current = list.currentIndex();
    const QModelIndex row = current.isValid() ? current : model->index(0, 0, list.rootIndex());
    const QRect shown = list.visualRect(row);
    return QRect(inside.left(), shown.top(), inside.width(), shown.height());
}

}  // namespace

void DrawFocusFrame(QPainter& painter, const QWidget& control, const QRect& rect) {
    if (rect.width() < 2 || rect.height() < 2) {
        return;
    }
    const QRect line = rect.adjusted(0, 0, -1, -1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(control.palette().color(QPalette::Base), 1));
    painter.drawRect(line);
    QPen dots(control.palette().color(QPalette::Text), 1);
    dots.setDashPattern({1, 1});
    painter.setPen(dots);
    painter.drawRect(line);
    painter.restore();
}

void DrawListFocus(QAbstractItemView& list) {
    if (!list.hasFocus()) {
        return;
    }
    QPainter painter(list.viewport());
    DrawFocusFrame(painter, list, FrameRect(list));
}
