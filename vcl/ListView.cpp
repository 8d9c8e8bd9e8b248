/*
 * Implements the report list, which owns its row store and columns, observes their changes and
 * passes them to a ListRowModel that the Qt tree view draws from. Column widths follow the widest
 * text seen in each column. That text is measured here or, during a large update, on a
 * WidthsThread whose results are taken in as rows are shown and when the update ends. CustomSort
 * computes a permutation and hands it to the store and the model between BeginReorder and
 * EndReorder. doItemsLayout skips the redraw when the only change is rows appended below the
 * visible rows.
 */
#include "vcl/ListView.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>
#include <cstddef>
#include <system_error>
#include <utility>

#include "vcl/FormLoader.h"
#include "vcl/ListRowModel.h"

namespace {

// Past this many rows in one update, the texts of the rows added are
// measured on a thread of their own: a folder of a few rows never starts
// one, and a scan of many rows goes on while its names are measured.
constexpr int kRowsMeasuredHere = 2048;

// Any name other than the two known ones goes to LayoutError; if that returns, the column is
// left-justified.
TAlignment AlignmentNamed(const std::string& name) {
    if (name == "taRightJustify") {
        return taRightJustify;
    }
    if (name != "taLeftJustify") {
        LayoutError("unknown alignment " + name);
    }
    return taLeftJustify;
}

}  // namespace

TCustomListView::TCustomListView()
    : items_(*this), columns_(*this), model_(std::make_unique<ListRowModel>(items_, columns_)) {
    setModel(model_.get());
    // A reset, a layout change or a data change alters rows already drawn, so the next layout must
    // not take the out-of-sight shortcut in doItemsLayout.
    const auto drawAgain = [this] { appendedOutOfSight_ = false; };
    connect(model_.get(), &QAbstractItemModel::modelAboutToBeReset, this, drawAgain);
    connect(model_.get(), &QAbstractItemModel::layoutAboutToBeChanged, this, drawAgain);
    connect(model_.get(), &QAbstractItemModel::dataChanged, this, drawAgain);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        RunEvent([this, section] {
            // Only sections that name an existing column reach the handler.
            if (onColumnClick_ && section >= 0 && section < columns_.Count()) {
                onColumnClick_(this, columns_.Items(section));
            }
        });
    });
}

TCustomListView::~TCustomListView() {
    // model_ is destroyed before the QTreeView base destructor runs, so the view is detached from
    // it first.
    setModel(nullptr);
}

TListItem* TCustomListView::Selected() const {
    if (selectionModel() == nullptr) {
        return nullptr;
    }
    // Of several selected rows, the lowest-numbered one is returned.
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return nullptr;
    }
    const auto first = std::min_element(
        rows.begin(), rows.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    return items_.Item(first->row());
}

bool TCustomListView::CustomSort(PFNLVCOMPARE compare, std::intptr_t sortData, PFNLVSORTKEY key) {
    if (!testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    // Each row's key is taken once and sorted with the row's position, in
    // one array: most comparisons are then decided there, without reaching
    // the rows. Rows that compare as equal keep their order by position, so
    // the sort needs no room beside the array.
    struct Entry {
        std::uint64_t value;
        std::uint64_t next;
        int row;
        bool whole;
    };
    std::vector<Entry> sorted;
    sorted.reserve(static_cast<std::size_t>(items_.Count()));
    for (int row = 0; row < items_.Count(); ++row) {
        // Without a key, every row gets the same key {0, 0, false}, so every comparison is left to
        // compare.
        const TListSortKey k = key ? key(items_.Item(row), sortData) : TListSortKey{0, 0, false};
        sorted.push_back({k.value, k.next, row, k.whole});
    }
    std::sort(sorted.begin(), sorted.end(), [&](const Entry& a, const Entry& b) {
        if (a.value != b.value) {
            return a.value < b.value;
        }
        if (a.next != b.next) {
            return a.next < b.next;
        }
        // Equal keys that are both whole mark equivalent rows and skip compare. Any remaining tie
        // falls back to the original position, which makes the result stable although std::sort is
        // not.
        if (!(a.whole && b.whole)) {
            const int order = compare(items_.Item(a.row), items_.Item(b.row), sortData);
            if (order != 0) {
                return order < 0;
            }
        }
        return a.row < b.row;
    });
    // For example, if the sorted entries hold rows 2, 0, 1, then newRowOf[2] = 0, newRowOf[0] = 1
    // and newRowOf[1] = 2.
    std::vector<int> newRowOf(sorted.size());
    for (std::size_t row = 0; row < sorted.size(); ++row) {
        newRowOf[static_cast<std::size_t>(sorted[row].row)] = static_cast<int>(row);
    }
    // Assigning an empty vector releases the array's storage before the store and the model are
    // rearranged.
    sorted = std::vector<Entry>();
    // The model is told before the store changes and again after, so the views never see the store
    // half reordered.
    model_->BeginReorder();
    items_.Reorder(newRowOf);
    model_->EndReorder(newRowOf);
    return true;
}

void TCustomListView::ReadProperty(const std::string& name, const StoredValue& value,
                                   TFormLoader& loader) {
    if (name == "Columns") {
        ReadColumns(value);
    } else if (name == "ViewStyle") {
        // ViewStyle and ReadOnly are only checked: the list supports a single value of each, and
        // any other value goes to LayoutError.
        if (value.Identifier() != "vsReport") {
            LayoutError("only the report style is supported");
        }
    } else if (name == "ReadOnly") {
        if (!value.Boolean()) {
            LayoutError("the list's texts cannot be edited");
        }
    } else if (name == "OnColumnClick") {
        setOnColumnClick(loader.ColumnClickHandler(value));
    } else if (name == "OnDblClick") {
        setOnDblClick(loader.NotifyHandler(value));
    } else if (!ReadControlProperty(*this, name, value, loader)) {
        UnknownProperty(*this, name);
    }
}

void TCustomListView::ReadColumns(const StoredValue& value) {
    if (value.kind != StoredValue::Kind::Collection) {
        LayoutError("a list of columns expected");
    }
    // Each stored collection item adds one column, and its settings are applied in stored order.
    for (const StoredProperties& item : value.items) {
        TListColumn* column = columns_.Add();
        for (const auto& [name, setting] : item) {
            if (name == "Caption") {
                column->setCaption(setting.String());
            } else if (name == "Alignment") {
                column->setAlignment(AlignmentNamed(setting.Identifier()));
            } else if (name == "Width") {
                column->setWidth(setting.Integer());
            } else {
                LayoutError("column property " + name + " does not exist");
            }
        }
    }
}

void TCustomListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class handles the click first, then the OnDblClick handler runs.
    QTreeView::mouseDoubleClickEvent(event);
    DoDblClick();
}

void TCustomListView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad Enter key carries KeypadModifier, which is masked off here so that it counts as
    // an unmodified Enter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && currentIndex().isValid()) {
        DoDblClick();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TCustomListView::DoDblClick() {
    RunEvent([this] {
        if (onDblClick_) {
            onDblClick_(this);
        }
    });
}

void TCustomListView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    // The last heading-mode column fills the viewport's remaining width, so every resize refits
    // the columns.
    FitColumns();
}

void TCustomListView::changeEvent(QEvent* event) {
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        appendedOutOfSight_ = false;
        // Widths measured in the old font are void: the thread and the cached measurer are
        // dropped, and every row is measured again here in the new font.
        widthsThread_.reset();
        measure_.reset();
        MeasureEveryRow();
        FitColumns();
    }
}

void TCustomListView::MeasureEveryRow() {
    // Widths are zeroed first because Widen only ever grows them.
    std::fill(textWidths_.begin(), textWidths_.end(), 0);
    for (int row = 0; row < items_.Count(); ++row) {
        for (int column = 0; column < columns_.Count(); ++column) {
            Measure().Widen(items_.Item(row)->ColumnText(column),
                            textWidths_[static_cast<std::size_t>(column)]);
        }
    }
}

void TCustomListView::ColumnAboutToBeAdded() {
    model_->BeginReset();
}

void TCustomListView::ColumnAdded() {
    // The new entry keeps textWidths_ at one entry per column, which FitColumns and TextChanged
    // index by column number.
    textWidths_.push_back(0);
    model_->EndReset();
    ColumnChanged();
}

void TCustomListView::ColumnChanged() {
    model_->HeadingsChanged();
    FitColumns();
}

// Each automatic column fits its widest text (and, in the heading mode, its
// heading); the last heading-mode column then takes whatever room the list
// has left. Only the widest text per column is kept, so adding a row costs
// the same however many rows there are.
void TCustomListView::FitColumns() {
    int used = 0;
    for (int column = 0; column < columns_.Count(); ++column) {
        const int type = columns_.Items(column)->WidthType();
        const int widest = textWidths_[static_cast<std::size_t>(column)];
        // A width type that is neither mode is used itself as the section width.
        int width = type;
        if (type == ColumnHeaderWidth) {
            width = std::max(HeadingWidth(column), widest);
            // For example, with used = 300, a viewport 800 wide, a heading of 60 and a widest text
            // of 120, the last column gets max(120, 800 - 300) = 500.
            if (column == columns_.Count() - 1) {
                width = std::max(width, viewport()->width() - used);
            }
        } else if (type == ColumnTextWidth) {
            width = widest;
        }
        if (header()->sectionSize(column) != width) {
            header()->resizeSection(column, width);
        }
        used += width;
    }
}

int TCustomListView::HeadingWidth(int column) const {
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header());
    // The caption's advance in the header's font, plus four header margins.
    return QFontMetrics(header()->font())
               .horizontalAdvance(QString::fromStdString(columns_.Items(column)->Caption())) +
           4 * margin;
}

int TCustomListView::TextMargin() const {
    // For example, a focus-frame margin of 2 gives 4 * 3 = 12.
    return 4 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
}

TextWidths& TCustomListView::Measure() {
    // The measurer is created on first use, in the font current at that moment; changeEvent resets
    // it so that the next call uses the new font.
    if (!measure_) {
        measure_.emplace(font(), TextMargin());
    }
    return *measure_;
}

WidthsThread* TCustomListView::ThreadForWidths() {
    // A thread is used only while an update is running, only once the store holds more than
    // kRowsMeasuredHere rows, and not after creating one failed during this update. Texts set
    // before that point have already been measured here.
    if (!items_.Updating() || items_.Count() <= kRowsMeasuredHere || widthsHere_) {
        return nullptr;
    }
    if (!widthsThread_) {
        try {
            widthsThread_ = std::make_unique<WidthsThread>(font(), TextMargin());
        } catch (const std::system_error&) {
            widthsHere_ = true;  // no thread to be had: measured here, as before
        }
    }
    return widthsThread_.get();
}

void TCustomListView::TakeWidest(const std::vector<int>& widest) {
    bool wider = false;
    // Only the columns present in both vectors are compared; widths only grow, and the columns are
    // refitted only if at least one grew.
    for (std::size_t column = 0; column < std::min(widest.size(), textWidths_.size()); ++column) {
        if (widest[column] > textWidths_[column]) {
            textWidths_[column] = widest[column];
            wider = true;
        }
    }
    if (wider) {
        FitColumns();
    }
}

void TCustomListView::RowsAboutToBeCleared() {
    model_->BeginReset();
}

void TCustomListView::RowsCleared() {
    if (widthsThread_) {
        // The rows the thread has measured are gone, so their widths must not come back later.
        widthsThread_->Forget();
    }
    model_->EndReset();
    // With every width zeroed, columns shrink back to their headings or to zero.
    std::fill(textWidths_.begin(), textWidths_.end(), 0);
    FitColumns();
}

void TCustomListView::RowAdded(int) {
    model_->RowAdded();
}

void TCustomListView::UpdateEnded() {
    // Cleared so that the next update may try to start a thread again.
    widthsHere_ = false;
    if (widthsThread_) {
        // With no result from Finish, the thread is discarded and every row is measured here
        // instead.
        if (const std::optional<std::vector<int>> widest = widthsThread_->Finish()) {
            TakeWidest(*widest);
        } else {
            widthsThread_.reset();
            MeasureEveryRow();
            FitColumns();
        }
    }
    // Rows batched during the update are shown now as one insertion.
    model_->ShowAddedRows();
}

// Rows appended below the last row in sight change nothing the list draws
// but its scroll bar; a scan appends such rows on every pass of the event
// loop once the list is full.
void TCustomListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    bool outOfSight = false;
    // Only an append at the end of the top level with a row above it qualifies. For example, in a
    // viewport 400 high, a row above ending at y = 399 gives 400 >= 400: out of sight.
    if (!parent.isValid() && start > 0 && end == model_->rowCount() - 1) {
        const QRect above = visualRect(model_->index(start - 1, 0));
        outOfSight = above.isValid() && above.bottom() + 1 >= viewport()->height();
    }
    QTreeView::rowsInserted(parent, start, end);
    appendedOutOfSight_ = outOfSight;
    if (widthsThread_) {
        // Each batch of shown rows also takes in the widths the thread has found so far, so
        // columns widen while a long scan runs.
        TakeWidest(widthsThread_->WidestSoFar());
    }
}

// The layout that takes in rows appended out of sight leaves the rows drawn
// as they are: drawing them again costs as much as shaping every name in
// sight, ten times a second while a scan runs.
void TCustomListView::doItemsLayout() {
    QWidget* rows = viewport();
    // std::exchange clears the flag so that it covers one layout only. If updates are already
    // disabled elsewhere, the normal path leaves that state alone.
    const bool keepDrawn = std::exchange(appendedOutOfSight_, false) && rows->updatesEnabled();
    if (!keepDrawn) {
        QTreeView::doItemsLayout();
        return;
    }
    // Toggling the attribute directly, rather than through setUpdatesEnabled, avoids the repaint
    // that re-enabling updates schedules.
    rows->setAttribute(Qt::WA_UpdatesDisabled);
    QTreeView::doItemsLayout();
    rows->setAttribute(Qt::WA_UpdatesDisabled, false);
}

void TCustomListView::TextChanged(int row, int column, std::string_view text) {
    // Texts for columns beyond the column count are ignored.
    if (column >= columns_.Count()) {
        return;
    }
    // Only recorded here; the model reports the changed rows later as one range.
    model_->CellChanged(row);
    if (WidthsThread* thread = ThreadForWidths()) {
        thread->Add(column, text);
        return;
    }
    // Measured here when no thread is in use; the columns are refitted only if this text widened
    // its column.
    if (Measure().Widen(text, textWidths_[static_cast<std::size_t>(column)])) {
        FitColumns();
    }
}
