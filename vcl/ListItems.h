#pragma once

#include <cstddef>
#include <deque>
#include <string_view>
#include <vector>

#include "vcl/TextBlock.h"

class TListItem;
class TListItems;

// An ordered list of texts; here, a row's texts after its caption.
class TStrings {
  public:
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;

    // Appends a text and returns its position.
    int Add(std::string_view text);
    int Count() const;
    // The text at a position; raises Exception outside 0 to Count() - 1.
    std::string_view Strings(int index) const;

  private:
    friend class TListItem;
    explicit TStrings(TListItem& owner) noexcept : owner_(owner) {}

    TListItem& owner_;
};

// One row of a list view: a caption for the first column and subitems for
// the others. Texts are byte strings, kept exactly as given, all of a row's
// in one block (the caption first), read in place.
class TListItem {
    struct Made {
        explicit Made() = default;
    };

  public:
    // Rows are made by their list only (TListItems::Add).
    TListItem(Made, TListItems& owner, int index) noexcept
        : owner_(owner), index_(index), subItems_(*this) {}
    TListItem(const TListItem&) = delete;
    TListItem& operator=(const TListItem&) = delete;

    std::string_view Caption() const { return ColumnText(0); }
    void setCaption(std::string_view caption);
    TStrings* SubItems() { return &subItems_; }
    const TStrings* SubItems() const { return &subItems_; }
    // The row's current position in its list.
    int Index() const { return index_; }

    // The text of column c: the caption for 0, else subitem c - 1; empty
    // where the row has no such subitem.
    std::string_view ColumnText(int column) const;

  private:
    friend class TListItems;
    friend class TStrings;

    TListItems& owner_;
    int index_;
    TStrings subItems_;
    TextBlock texts_;  // the caption, then the subitems
};

// What a list's rows report to the view that shows them, and ask of it.
class TListItemsObserver {
  public:
    virtual void RowsAboutToBeCleared() = 0;
    virtual void RowsCleared() = 0;
    // A row was appended at position row; while the list is being
    // updated, the view may show it later, with the rows after it.
    virtual void RowAdded(int row) = 0;
    // The last EndUpdate: every row added is to be shown now.
    virtual void UpdateEnded() = 0;
    virtual void TextChanged(int row, int column, std::string_view text) = 0;

  protected:
    ~TListItemsObserver() = default;
};

// The rows of a list view, in their shown order. The list owns them; a row
// stays where it was made until the list is cleared, and only the order of
// the rows' addresses changes.
class TListItems {
  public:
    explicit TListItems(TListItemsObserver& observer) : observer_(observer) {}
    TListItems(const TListItems&) = delete;
    TListItems& operator=(const TListItems&) = delete;

    void Clear();
    // Appends an empty row and returns it.
    TListItem* Add();
    // Between BeginUpdate and its EndUpdate (they nest), rows added are
    // shown in batches, whenever the event loop runs and at the end,
    // rather than one at a time: a scan adding rows by the thousand then
    // costs the view one change per batch.
    void BeginUpdate() { ++updates_; }
    void EndUpdate();
    bool Updating() const { return updates_ > 0; }
    // The row at a position; raises Exception outside 0 to Count() - 1.
    TListItem* Item(int index) const;
    int Count() const { return static_cast<int>(order_.size()); }

    // Moves each row r to position newRowOf[r] (a permutation of the rows'
    // positions) without touching its texts.
    void Reorder(const std::vector<int>& newRowOf);

  private:
    friend class TListItem;
    friend class TStrings;
    void TextChanged(const TListItem& item, int column, std::string_view text);

    TListItemsObserver& observer_;
    std::deque<TListItem> made_;     // in the order the rows were added
    std::vector<TListItem*> order_;  // in their shown order
    int updates_ = 0;                // BeginUpdate calls not yet ended
};
