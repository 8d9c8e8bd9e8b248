#pragma once

#include <QTreeView>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Component.h"
#include "vcl/Events.h"
#include "vcl/FocusedList.h"
#include "vcl/ListColumns.h"
#include "vcl/ListItems.h"
#include "vcl/TextWidths.h"
#include "vcl/WidthsThread.h"

class ListRowModel;

// The program's comparison of two rows for CustomSort: negative when the
// first is to stand before the second, positive after it, 0 when equal.
using PFNLVCOMPARE = int (*)(TListItem* item1, TListItem* item2, std::intptr_t data);

// Where a row stands in the order of a CustomSort comparison, as far as 128
// bits tell it: of two rows whose values differ, the one with the smaller
// value stands first, and of two whose values are equal, the one with the
// smaller next; two rows with equal values and nexts that are both whole are
// equivalent; any other two rows are left to the comparison.
struct TListSortKey {
    std::uint64_t value;
    std::uint64_t next;
    bool whole;
};
using PFNLVSORTKEY = TListSortKey (*)(const TListItem* item, std::intptr_t data);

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
    // list's window has not been created yet. A key, when given, is taken
    // once per row and must agree with compare; it spares the comparisons
    // it decides, and their visits to the rows.
    bool CustomSort(PFNLVCOMPARE compare, std::intptr_t sortData, PFNLVSORTKEY key = nullptr);

    void setOnColumnClick(TLVColumnClickEvent handler) { onColumnClick_ = std::move(handler); }
    void setOnDblClick(TNotifyEvent handler) { onDblClick_ = std::move(handler); }

    void ReadProperty(const std::string& name, const StoredValue& value,
                      TFormLoader& loader) override;

    void doItemsLayout() override;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

  private:
    void DoDblClick();
    void FitColumns();
    int HeadingWidth(int column) const;
    int TextMargin() const;
    TextWidths& Measure();
    // Measures every row's texts again, here.
    void MeasureEveryRow();
    // The thread that measures the texts of this update once it has added
    // many rows (started then, the first time); null while texts are
    // measured here.
    WidthsThread* ThreadForWidths();
    // Widens each column whose widest text is wider in widest.
    void TakeWidest(const std::vector<int>& widest);
    void ReadColumns(const StoredValue& value);

    void RowsAboutToBeCleared() override;
    void RowsCleared() override;
    void RowAdded(int row) override;
    void UpdateEnded() override;
    void TextChanged(int row, int column, std::string_view text) override;

    void ColumnAboutToBeAdded() override;
    void ColumnAdded() override;
    void ColumnChanged() override;

    TListItems items_;
    TListColumns columns_;
    std::unique_ptr<ListRowModel> model_;
    std::vector<int> textWidths_;        // the widest text so far in each column
    std::optional<TextWidths> measure_;  // in the list's font and style, once asked
    std::unique_ptr<WidthsThread> widthsThread_;
    bool widthsHere_ = false;  // this update found no thread to measure on
    TLVColumnClickEvent onColumnClick_;
    TNotifyEvent onDblClick_;
    // The layout to come only takes in rows appended below the rows in
    // sight, and nothing else has changed since.
    bool appendedOutOfSight_ = false;
};

class TListView : public TCustomListView {};
