#pragma once

#include <QAbstractTableModel>
#include <QElapsedTimer>

class TListItems;
class TListColumns;

// The thin model between a list view's row store and Qt's view: it holds no
// texts of its own and decodes a row's bytes only when a cell is drawn. The
// views know the rows shown so far, which may trail the store while the
// store is being updated.
class ListRowModel : public QAbstractTableModel {
  public:
    ListRowModel(const TListItems& items, const TListColumns& columns)
        : items_(items), columns_(columns) {
        sinceShown_.start();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The row store's changes, passed on to the views.
    void BeginReset();
    void EndReset();
    // A row was appended to the store: shown at once, or, while the store
    // is being updated, with others in a batch when the event loop runs
    // (see ShowBatch).
    void RowAdded();
    // Shows every row of the store not shown yet, as one insertion.
    void ShowAddedRows();
    // Changed cells are reported to the views once the event loop runs
    // again, as one range: a scan sets every text of every row it adds, and
    // one report per cell would cost more than the scan.
    void CellChanged(int row);
    void BeginReorder();
    // newRowOf[r] is where the row that stood at r stands now.
    void EndReorder(const std::vector<int>& newRowOf);
    void HeadingsChanged();

  private:
    void ShowBatch();
    void ReportChangedCells();

    const TListItems& items_;
    const TListColumns& columns_;
    int shownRows_ = 0;  // the store's first rows, the ones the views know
    bool showPending_ = false;
    QElapsedTimer sinceShown_;  // since rows were last shown
    int changedTop_ = -1;       // -1: no change waiting to be reported
    int changedBottom_ = -1;
};
