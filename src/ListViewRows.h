#pragma once

#include <string_view>

#include "probe/Scan.h"
#include "vcl/Application.h"
#include "vcl/ListItems.h"

// The scan's rows, put straight into a list view's items: a row is a new
// item with its caption, a subitem goes to the last item. The items are
// updated meanwhile, so the list shows the rows added in batches, each time
// the window draws itself.
class ListViewRows : public ResultList {
  public:
    explicit ListViewRows(TListItems& items) : items_(items) { items_.BeginUpdate(); }
    ~ListViewRows() override { items_.EndUpdate(); }
    ListViewRows(const ListViewRows&) = delete;
    ListViewRows& operator=(const ListViewRows&) = delete;

    void Clear() override { items_.Clear(); }
    void AddRow(std::string_view caption) override { items_.Add()->setCaption(caption); }
    void AddSubItem(std::string_view text) override {
        items_.Item(items_.Count() - 1)->SubItems()->Add(text);
    }
    // The window draws the rows so far while the scan waits for the next.
    void KeepResponsive() override { Application->DrawPending(); }

  private:
    TListItems& items_;
};
