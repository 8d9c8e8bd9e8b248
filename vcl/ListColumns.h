#pragma once

#include <memory>
#include <string>
#include <vector>

enum TAlignment { taLeftJustify, taRightJustify };

// Column width modes: fit the wider of the heading and the texts (the last
// column also fills the rest of the list), or fit the texts alone.
constexpr int ColumnHeaderWidth = -2;
constexpr int ColumnTextWidth = -1;

// What a list's columns report to the view that shows them.
class TListColumnsObserver {
  public:
    virtual void ColumnAboutToBeAdded() = 0;
    virtual void ColumnAdded() = 0;
    // A heading, an alignment or a width mode changed.
    virtual void ColumnChanged() = 0;

  protected:
    ~TListColumnsObserver() = default;
};

// One column of a report list: heading, alignment and width mode.
class TListColumn {
  public:
    TListColumn(TListColumnsObserver& observer, int index) : observer_(observer), index_(index) {}

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);
    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment alignment);
    // A width in pixels, or one of the automatic modes above.
    int WidthType() const { return widthType_; }
    void setWidth(int width);
    // The column's position among the list's columns, from 0.
    int Index() const { return index_; }

  private:
    TListColumnsObserver& observer_;
    int index_;
    std::string caption_;
    TAlignment alignment_ = taLeftJustify;
    int widthType_ = 50;
};

// The columns of a report list, in their shown order. The list owns them.
class TListColumns {
  public:
    explicit TListColumns(TListColumnsObserver& observer) : observer_(observer) {}
    TListColumn* Add();
    int Count() const { return static_cast<int>(columns_.size()); }
    // The column at a position; raises Exception outside 0 to Count() - 1.
    TListColumn* Items(int index) const;

  private:
    TListColumnsObserver& observer_;
    std::vector<std::unique_ptr<TListColumn>> columns_;
};
