#pragma once

class QAbstractItemView;

// The class library's lists show their focus even before a key has made a
// row current: the style's focus frame lies around the first row, or around
// the whole inside of a list that holds no row. Called by a list's
// paintEvent after Qt's; draws nothing while the list is without the focus
// or has a current row (whose own highlight shows the focus then).
void DrawFocusWithoutCurrentRow(QAbstractItemView& list);
