/*
 * Column setters store the new value and then tell the observer, so the view's headings follow
 * each change.
 */
#include "vcl/ListColumns.h"

#include "vcl/Exception.h"

void TListColumn::setCaption(const std::string& caption) {
    caption_ = caption;
    observer_.ColumnChanged();
}

void TListColumn::setAlignment(TAlignment alignment) {
    alignment_ = alignment;
    observer_.ColumnChanged();
}

void TListColumn::setWidth(int width) {
    widthType_ = width;
    observer_.ColumnChanged();
}

TListColumn* TListColumns::Add() {
    observer_.ColumnAboutToBeAdded();
    // Count() is taken before the push, so the new column's index is its position, and the first
    // column gets 0.
    columns_.push_back(std::make_unique<TListColumn>(observer_, Count()));
    observer_.ColumnAdded();
    return columns_.back().get();
}

TListColumn* TListColumns::Items(int index) const {
    if (index < 0 || index >= Count()) {
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    }
    return columns_[static_cast<std::size_t>(index)].get();
}
