#include "vcl/FocusFrame.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// Where the frame goes: the first row across the whole inside, or the whole
// inside when there is no row.
QRect FrameRect(const QAbstractItemView& list) {
    const QRect inside = list.viewport()->rect();
    const QAbstractItemModel* model = list.model();
    if (model == nullptr || model->rowCount(list.rootIndex()) == 0) {
        return inside;
    }
    const QRect row = list.visualRect(model->index(0, 0, list.rootIndex()));
    return QRect(inside.left(), row.top(), inside.width(), row.height());
}

}  // namespace

void DrawFocusWithoutCurrentRow(QAbstractItemView& list) {
    if (!list.hasFocus() || list.currentIndex().isValid()) {
        return;
    }
    QStyleOptionFocusRect option;
    option.initFrom(&list);
    option.rect = FrameRect(list);
    option.backgroundColor = list.palette().color(QPalette::Base);
    QPainter painter(list.viewport());
    list.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &list);
}
