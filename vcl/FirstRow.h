#pragma once

class QAbstractItemView;

// Qt makes the first row current when a list without a current row takes
// the focus from the keyboard, so that the first Down arrow moves on to the
// second row. The class library's lists keep no current row until a key
// moves to one: the first Down arrow then selects the first row. Called by
// a list's focusInEvent after Qt's, with whether it had a current row before.
void KeepWithoutCurrentRow(QAbstractItemView& list, bool hadCurrentRow);
