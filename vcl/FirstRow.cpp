/*
 * Clears the current row that taking the focus gave a list which had none, unless that row is
 * selected.
 */
#include "vcl/FirstRow.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

void KeepWithoutCurrentRow(QAbstractItemView& list, bool hadCurrentRow) {
    QItemSelectionModel* selection = list.selectionModel();
    if (hadCurrentRow || selection == nullptr || !selection->currentIndex().isValid() ||
        selection->isSelected(selection->currentIndex())) {
        return;
    }
    // NoUpdate leaves the selection untouched.
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}
