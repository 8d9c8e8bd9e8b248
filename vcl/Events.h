#pragma once

#include <QObject>
#include <functional>

class TListColumn;

// The sender of an event: every control and menu item is a Qt object.
using TObject = QObject;

// An event handler that is given its sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;
// A column heading's click, given the list and the clicked column.
using TLVColumnClickEvent = std::function<void(TObject* Sender, TListColumn* Column)>;

// Runs an event handler, if one is attached. An exception that escapes it
// ends the handler there and goes to Application->ShowException; the
// caller, like the event loop, carries on.
void RunEvent(const std::function<void()>& handler);
