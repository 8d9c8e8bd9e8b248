#include "vcl/ListItems.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "vcl/Exception.h"

namespace {

[[noreturn]] void IndexOutOfBounds(int index) {
    throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

TStrings::~TStrings() {
    std::destroy_n(owner_.Room(), std::min(count_, roomSize_));
}

int TStrings::Add(const std::string& text) {
    if (count_ < roomSize_) {
        new (owner_.Room() + count_) std::string(text);
    } else {
        overflow_.push_back(text);
    }
    ++count_;
    const int position = Count() - 1;
    owner_.owner_.TextChanged(owner_, position + 1, text);
    return position;
}

const std::string& TStrings::Strings(int index) const {
    if (index < 0 || index >= Count()) {
        IndexOutOfBounds(index);
    }
    return At(owner_.Room(), index);
}

std::unique_ptr<TListItem> TListItem::Make(TListItems& owner, int index, int roomSize) {
    static_assert(sizeof(TListItem) % alignof(std::string) == 0);
    void* block = ::operator new(sizeof(TListItem) +
                                 static_cast<std::size_t>(roomSize) * sizeof(std::string));
    return std::unique_ptr<TListItem>(new (block) TListItem(owner, index, roomSize));
}

void TListItem::setCaption(const std::string& caption) {
    caption_ = caption;
    owner_.TextChanged(*this, 0, caption_);
}

const std::string& TListItem::ColumnText(int column) const {
    if (column <= 0) {
        return caption_;
    }
    return column - 1 < subItems_.Count() ? subItems_.At(Room(), column - 1) : EmptyText();
}

void TListItems::Clear() {
    observer_.RowsAboutToBeCleared();
    rows_.clear();
    observer_.RowsCleared();
}

TListItem* TListItems::Add() {
    const int row = Count();
    observer_.RowAboutToBeAdded(row);
    rows_.push_back(TListItem::Make(*this, row, std::max(observer_.ColumnCount() - 1, 0)));
    observer_.RowAdded(row);
    return rows_.back().get();
}

TListItem* TListItems::Item(int index) const {
    if (index < 0 || index >= Count()) {
        IndexOutOfBounds(index);
    }
    return rows_[static_cast<std::size_t>(index)].get();
}

void TListItems::Reorder(const std::vector<int>& order) {
    std::vector<std::unique_ptr<TListItem>> reordered;
    reordered.reserve(rows_.size());
    for (const int from : order) {
        reordered.push_back(std::move(rows_[static_cast<std::size_t>(from)]));
    }
    rows_ = std::move(reordered);
    for (int row = 0; row < Count(); ++row) {
        rows_[static_cast<std::size_t>(row)]->index_ = row;
    }
}

void TListItems::TextChanged(const TListItem& item, int column, const std::string& text) {
    observer_.TextChanged(item.index_, column, text);
}
