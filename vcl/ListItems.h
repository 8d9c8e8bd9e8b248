#pragma once

#include <cstddef>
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
    // The first roomSize texts are made in the row's own block, in the room
    // that follows the row; texts beyond it go to a block of their own.
    TStrings(TListItem& owner, int roomSize) noexcept : owner_(owner), roomSize_(roomSize) {}
    ~TStrings();

    const std::string& At(const std::string* room, int index) const {
        return index < roomSize_ ? room[index]
                                 : overflow_[static_cast<std::size_t>(index - roomSize_)];
    }

    TListItem& owner_;
    int roomSize_;
    int count_ = 0;
    std::vector<std::string> overflow_;
};

// One row of a list view: a caption for the first column and subitems for
// the others. Texts are byte strings, kept exactly as given. A row is made
// with room in its own block for a subitem in each of its list's columns,
// so a sort that compares its texts reaches them without another
// indirection.
class TListItem {
  public:
    TListItem(const TListItem&) = delete;
    TListItem& operator=(const TListItem&) = delete;
    // A row's block holds its subitems' room too; it goes with the row.
    static void operator delete(void* block) { ::operator delete(block); }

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
    // A new row at index with room for roomSize subitems.
    static std::unique_ptr<TListItem> Make(TListItems& owner, int index, int roomSize);
    TListItem(TListItems& owner, int index, int roomSize) noexcept
        : owner_(owner), index_(index), subItems_(*this, roomSize) {}
    // The room for subitems, right after the row in its block.
    std::string* Room() { return reinterpret_cast<std::string*>(this + 1); }
    const std::string* Room() const { return reinterpret_cast<const std::string*>(this + 1); }

    TListItems& owner_;
    int index_;
    std::string caption_;
    TStrings subItems_;
};

// What a list's rows report to the view that shows them, and ask of it.
class TListItemsObserver {
  public:
    // How many columns the view shows: a row's caption and the subitems
    // after it.
    virtual int ColumnCount() const = 0;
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
