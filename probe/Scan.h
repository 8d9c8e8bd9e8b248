#pragma once

#include <cstdint>
#include <string_view>

#include "posix/Folder.h"
#include "probe/HeaderBuffer.h"
#include "probe/ImageFacts.h"
#include "probe/RegularFile.h"
#include "probe/ScanContext.h"

// Where a scan puts its rows: the window's list, or the command line's
// table. Rows are only ever appended, and a subitem always goes to the row
// appended last.
class ResultList {
  public:
    virtual ~ResultList() = default;
    virtual void Clear() = 0;
    virtual void AddRow(std::string_view caption) = 0;
    virtual void AddSubItem(std::string_view text) = 0;
    // Called after the row of a listed file that could not be opened or
    // read, with the reason (an error number, FileAccess::kNotStoredData or
    // FileAccess::kDidNotAnswer;
    // FileAccess::Reason says it in words). Not called for a file that was
    // gone by the time it was opened. The row itself is complete, and says
    // what a file of which no byte was read says.
    virtual void NotRead(std::string_view /*name*/, int /*error*/) {}
    // Called on the scan's thread while the scan runs, every tenth of a
    // second or so, and while it waits for the file system: the window draws
    // itself here. It must not start another scan.
    virtual void KeepResponsive() {}
};

// The probes that need the header alone: the bitmap probe, then the GIF
// probe unless the bitmap probe claimed the file.
void ProbeHeader(const HeaderBuffer& header, ImageFacts& facts);

// Probes one listed file, whose first bytes header holds, read from file:
// resets facts, then runs the bitmap, GIF and JPEG probes in that order, each
// only while no earlier one claimed the file. Returns 0, or the system's
// error number when the JPEG walk could not read file (see ProbeJpeg).
int ProbeFile(const HeaderBuffer& header, ImageFacts& facts, const RegularFile& file);

// Scans folder into list; names are resolved against it alone, wherever the
// working directory is. When the folder admits no entry at
// all the list keeps its rows; otherwise it is emptied and gets one row,
// caption and four subitems, per file with a listed name, in directory
// order. listedCount is set to 0 first and counts each row once it is
// complete. Returns 0, or the system's error number when the folder could
// not be read (the list is then left alone, as for an empty folder) or its
// entries stopped short of the end (the rows found so far stay), or
// FileAccess::kDidNotAnswer when the listing did not answer in time. The
// folder is read on a thread of its own, and a file that does not answer
// in time gets its row all the same (see ScanThread.h). The scan makes its
// calls and follows its policy as context says; the programs hand the one
// made by default.
int ScanFolder(const Folder& folder, ResultList& list, std::int32_t& listedCount,
               const ScanContext& context = ScanContext());
