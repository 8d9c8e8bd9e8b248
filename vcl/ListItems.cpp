/*
 * Each row keeps its caption and subitems in one text block, the caption at position 0 and subitem
 * i at position i + 1, and every text change goes through the row's list to the observer with the
 * row's current position.
 */
#include "vcl/ListItems.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "vcl/Exception.h"

namespace {

[[noreturn]] void IndexOutOfBounds(int index) {
    throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

int TStrings::Add(std::string_view text) {
    const int position = Count();
    owner_.texts_.Set(position + 1, text);
    owner_.owner_.TextChanged(owner_, position + 1, text);
    return position;
}

int TStrings::Count() const {
    // The caption takes one text, so a row holding a caption and two subitems has Count 2; an
    // empty block gives 0, not -1.
    return std::max(owner_.texts_.Count() - 1, 0);
}

std::string_view TStrings::Strings(int index) const {
    if (index < 0 || index >= Count()) {
        IndexOutOfBounds(index);
    }
    return owner_.texts_.At(index + 1);
}

void TListItem::setCaption(std::string_view caption) {
    texts_.Set(0, caption);
    owner_.TextChanged(*this, 0, texts_.At(0));
}

std::string_view TListItem::ColumnText(int column) const {
    // A negative column reads the caption.
    const int text = std::max(column, 0);
    return text < texts_.Count() ? texts_.At(text) : std::string_view();
}

void TListItems::Clear() {
    observer_.RowsAboutToBeCleared();
    // The pointers are dropped before the rows they point to are destroyed.
    order_ = std::vector<TListItem*>();
    made_.clear();
    observer_.RowsCleared();
}

TListItem* TListItems::Add() {
    const int row = Count();
    // A deque keeps earlier rows in place when one is appended, so the pointers in order_ stay
    // valid.
    TListItem* item = &made_.emplace_back(TListItem::Made(), *this, row);
    order_.push_back(item);
    observer_.RowAdded(row);
    return item;
}

void TListItems::EndUpdate() {
    // An EndUpdate with no BeginUpdate open is ignored.
    if (updates_ > 0 && --updates_ == 0) {
        observer_.UpdateEnded();
    }
}

TListItem* TListItems::Item(int index) const {
    if (index < 0 || index >= Count()) {
        IndexOutOfBounds(index);
    }
    return order_[static_cast<std::size_t>(index)];
}

void TListItems::Reorder(const std::vector<int>& newRowOf) {
    for (std::size_t row = 0; row < order_.size(); ++row) {
        order_[row]->index_ = newRowOf[row];
    }
    // Each row is swapped straight to its place, in place.
    for (std::size_t row = 0; row < order_.size(); ++row) {
        // Tracing newRowOf {2, 0, 1} on rows A, B, C: A swaps to 2, giving C, B, A; C swaps to 1,
        // giving B, C, A; B is already at 0.
        while (order_[row]->index_ != static_cast<int>(row)) {
            const std::size_t to = static_cast<std::size_t>(order_[row]->index_);
            std::swap(order_[row], order_[to]);
        }
    }
}

void TListItems::TextChanged(const TListItem& item, int column, std::string_view text) {
    observer_.TextChanged(item.index_, column, text);
}
