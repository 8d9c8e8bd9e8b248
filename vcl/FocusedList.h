#pragma once

#include <QFocusEvent>
#include <QPaintEvent>

#include "vcl/FirstRow.h"
#include "vcl/FocusFrame.h"

// A Qt item view that behaves as the class library's lists do: no row is
// current until a key moves to one, and the focus shows by the program's own
// frame, around the current row, the first row or the whole inside of an
// empty list.
template <class View>
class TFocusedList : public View {
  protected:
    void focusInEvent(QFocusEvent* event) override {
        const bool hadCurrentRow = this->currentIndex().isValid();
        View::focusInEvent(event);
        KeepWithoutCurrentRow(*this, hadCurrentRow);
        this->viewport()->update();
    }

    void focusOutEvent(QFocusEvent* event) override {
        View::focusOutEvent(event);
        this->viewport()->update();
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        View::currentChanged(current, previous);
        this->viewport()->update();
    }

    void paintEvent(QPaintEvent* event) override {
        View::paintEvent(event);
        DrawListFocus(*this);
    }
};
