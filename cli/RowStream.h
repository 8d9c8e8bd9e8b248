#pragma once

#include <cstdio>

#include "cli/LineOutput.h"
#include "cli/RowTable.h"
#include "probe/Scan.h"

// Rows written out while the scan runs, in scan order, for output that is
// not sorted: only the rows not yet written are held, a few hundred at most,
// so the memory a scan needs does not grow with the folder.
class RowStream : public ResultList {
  public:
    explicit RowStream(std::FILE* out) : output_(out) {}

    // Drops the rows not yet written; a scan clears before its first row.
    void Clear() override { pending_.Clear(); }
    void AddRow(std::string_view caption) override;
    void AddSubItem(std::string_view text) override { pending_.AddSubItem(text); }

    // Writes the remaining rows and flushes. Returns false, with errno set,
    // when the output could not be written.
    bool Finish();

  private:
    LineOutput output_;
    RowTable pending_;
};
