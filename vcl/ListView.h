#pragma once

#include <QTreeView>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vcl/Component.h"
#include "vcl/Events.h"
#include "vcl/FocusedList.h"
#include "vcl/ListColumns.h"
#include "vcl/ListItems.h"
#include "vcl/TextWidths.h"

class ListRowModel;

// The program's comparison of two rows for CustomSort: negative when the
// first is to stand before the second, positive after it, 0 when equal.
using PFNLVCOMPARE = int (*)(TListItem* item1, TListItem* item2, std::intptr_t data);

// A read-only report list: rows of texts under clickable column headings,
// one row selectable at a time. Return or Enter on the current row does
// what a double-click does. Rows are kept in a flat store and shown
// through a thin model, so adding or sorting many rows stays cheap.
class TCustomListView : public TQtComponent<TFocusedList<QTreeView>>,
                        private TListItemsObserver,
                        private TListColumnsObserver {
  public:
    TCustomListView();
    ~TCustomListView() override;

    TListItems* Items() { return &items_; }
    TListColumns* Columns() { return &columns_; }
    // The selected row, or null when none is.
    TListItem* Selected() const;
    // Reorders the rows in place by compare (a stable sort; rows keep their
    // texts) and returns true; returns false and sorts nothing when the
    // list's window has not been created yet.
    bool CustomSort(PFNLVCOMPARE compare, std::intptr_t sortData);

    void setOnColumnClick(TLVColumnClickEvent handler) { onColumnClick_ = std::move(handler); }
    void setOnDblClick(TNotifyEvent handler) { onDblClick_ = std::move(handler); }

    void ReadProperty(const std::string& name, const StoredValue& value,
                      TFormLoader& loader) override;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void DoDblClick();
    void FitColumns();
    int HeadingWidth(int column) const;
    TextWidths& Measure();
    void ReadColumns(const StoredValue& value);

    int ColumnCount() const override { return columns_.Count(); }
    void RowsAboutToBeCleared() override;
    void RowsCleared() override;
    void RowAboutToBeAdded(int row) override;
    void RowAdded(int row) override;
    void TextChanged(int row, int column, const std::string& text) override;

    void ColumnAboutToBeAdded() override;
    void ColumnAdded() override;
    void ColumnChanged() override;

    TListItems items_;
    TListColumns columns_;
    std::unique_ptr<ListRowModel> model_;
    std::vector<int> textWidths_;        // the widest text so far in each column
    std::optional<TextWidths> measure_;  // in the list's font and style, once asked
    TLVColumnClickEvent onColumnClick_;
    TNotifyEvent onDblClick_;
};

class TListView : public TCustomListView {};
