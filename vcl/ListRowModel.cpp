#include "vcl/ListRowModel.h"

#include <algorithm>
#include <cstddef>

#include "vcl/ListColumns.h"
#include "vcl/ListItems.h"
#include "win32/DisplayText.h"

namespace {

// Up to this many rows, rows added are shown every time the event loop
// runs: more than any screen shows at once.
constexpr int kRowsAlwaysShown = 1024;
// Past that, rows added are shown once they are this part of the rows shown,
// or once this many milliseconds have passed since rows were last shown.
constexpr int kShownPart = 4;
constexpr qint64 kLongestWait = 1000;

Qt::Alignment AlignmentOf(TAlignment alignment) {
    switch (alignment) {
        case taRightJustify:
            return Qt::AlignRight | Qt::AlignVCenter;
        case taLeftJustify:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The first column is always left-aligned.
Qt::Alignment ColumnAlignment(const TListColumns& columns, int column) {
    return column == 0 ? AlignmentOf(taLeftJustify)
                       : AlignmentOf(columns.Items(column)->Alignment());
}

}  // namespace

int ListRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int ListRowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_.Count();
}

QVariant ListRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shownRows_ || index.column() >= columns_.Count()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return DisplayText(items_.Item(index.row())->ColumnText(index.column()));
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(ColumnAlignment(columns_, index.column()));
    }
    return {};
}

QVariant ListRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.Count()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(columns_.Items(section)->Caption());
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(ColumnAlignment(columns_, section));
    }
    return {};
}

Qt::ItemFlags ListRowModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void ListRowModel::BeginReset() {
    changedTop_ = changedBottom_ = -1;
    beginResetModel();
}

void ListRowModel::EndReset() {
    shownRows_ = items_.Count();
    endResetModel();
}

void ListRowModel::RowAdded() {
    if (!items_.Updating()) {
        ShowAddedRows();
    } else if (!showPending_) {
        showPending_ = true;
        QMetaObject::invokeMethod(this, &ListRowModel::ShowBatch, Qt::QueuedConnection);
    }
}

// Showing rows costs the views a pass over every row they know, so a scan
// of a million rows must not pay it ten times a second. Once the rows shown
// fill more than a screen, rows added go below the rows in sight, and
// showing them later changes nothing but the scroll bar, which lags the
// store by at most a quarter of its rows or a second. Rows left out are
// asked again with the next row added, and shown at the end of the update.
void ListRowModel::ShowBatch() {
    showPending_ = false;
    const int added = items_.Count() - shownRows_;
    if (shownRows_ < kRowsAlwaysShown || added >= shownRows_ / kShownPart ||
        sinceShown_.hasExpired(kLongestWait)) {
        ShowAddedRows();
    }
}

void ListRowModel::ShowAddedRows() {
    sinceShown_.start();
    const int rows = items_.Count();
    if (rows > shownRows_) {
        beginInsertRows(QModelIndex(), shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    }
}

// A row not shown yet is read whole when it is shown.
void ListRowModel::CellChanged(int row) {
    if (row >= shownRows_) {
        return;
    }
    if (changedTop_ < 0) {
        changedTop_ = changedBottom_ = row;
        QMetaObject::invokeMethod(this, &ListRowModel::ReportChangedCells, Qt::QueuedConnection);
        return;
    }
    changedTop_ = std::min(changedTop_, row);
    changedBottom_ = std::max(changedBottom_, row);
}

void ListRowModel::ReportChangedCells() {
    const int bottom = std::min(changedBottom_, shownRows_ - 1);
    if (changedTop_ >= 0 && changedTop_ <= bottom && columns_.Count() > 0) {
        emit dataChanged(index(changedTop_, 0), index(bottom, columns_.Count() - 1),
                         {Qt::DisplayRole});
    }
    changedTop_ = changedBottom_ = -1;
}

void ListRowModel::BeginReorder() {
    ShowAddedRows();
    ReportChangedCells();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListRowModel::EndReorder(const std::vector<int>& newRowOf) {
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        const int row = newRowOf[static_cast<std::size_t>(index.row())];
        after.push_back(this->index(row, index.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListRowModel::HeadingsChanged() {
    if (columns_.Count() > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columns_.Count() - 1);
    }
}
