#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

class TListItem;
class TListItems;

// An ordered list of texts; here, a row's texts after its caption.
class TStrings {
  public:
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;

    // Appends a text and returns its position.
    int Add(const std::string& text);
    int Count() const { return count_; }
    // The text at a position; raises Exception outside 0 to Count() - 1.
    const std::string& Strings(int index) const;

  private:
    friend class TListItem;
    explicit TStrings(TListItem& owner) : owner_(owner) {}

    TListItem& owner_;
    const std::string& At(int index) const {
        return index < kInline ? inline_[index] : overflow_[index - kInline];
    }

    // A report row's four texts live in the row itself, so a sort that
    // compares them reaches them without another indirection.
    static constexpr int kInline = 4;
    std::array<std::string, kInline> inline_;
    std::vector<std::string> overflow_;
    int count_ = 0;
};

// One row of a list view: a caption for the first column and subitems for
// the others. Texts are byte strings, kept exactly as given.
class TListItem {
  public:
    TListItem(const TListItem&) = delete;
    TListItem& operator=(const TListItem&) = delete;

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);
    TStrings* SubItems() { return &subItems_; }
    const TStrings* SubItems() const { return &subItems_; }
    // The row's current position in its list.
    int Index() const { return index_; }

    // The text of column c: the caption for 0, else subitem c - 1; empty
    // where the row has no such subitem.
    const std::string& ColumnText(int column) const;

  private:
    friend class TListItems;
    friend class TStrings;
    TListItem(TListItems& owner, int index) : owner_(owner), index_(index), subItems_(*this) {}

    TListItems& owner_;
    int index_;
    std::string caption_;
    TStrings subItems_;
};

// What a list's rows report to the view that shows them.
class TListItemsObserver {
  public:
    virtual void RowsAboutToBeCleared() = 0;
    virtual void RowsCleared() = 0;
    virtual void RowAboutToBeAdded(int row) = 0;
    virtual void RowAdded(int row) = 0;
    virtual void TextChanged(int row, int column, const std::string& text) = 0;

  protected:
    ~TListItemsObserver() = default;
};

// The rows of a list view, in their shown order. The list owns them.
class TListItems {
  public:
    explicit TListItems(TListItemsObserver& observer) : observer_(observer) {}
    TListItems(const TListItems&) = delete;
    TListItems& operator=(const TListItems&) = delete;

    void Clear();
    // Appends an empty row and returns it.
    TListItem* Add();
    // The row at a position; raises Exception outside 0 to Count() - 1.
    TListItem* Item(int index) const;
    int Count() const { return static_cast<int>(rows_.size()); }

    // Puts the rows into the order given (a permutation of the rows'
    // current positions) without touching their texts.
    void Reorder(const std::vector<int>& order);

  private:
    friend class TListItem;
    friend class TStrings;
    void TextChanged(const TListItem& item, int column, const std::string& text);

    TListItemsObserver& observer_;
    std::vector<std::unique_ptr<TListItem>> rows_;
};
