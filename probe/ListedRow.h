#pragma once

#include <string_view>

#include "posix/Folder.h"
#include "posix/RegularFileOpen.h"
#include "posix/StoredData.h"
#include "probe/HeaderBuffer.h"
#include "probe/HeaderRead.h"
#include "probe/ImageFacts.h"
#include "probe/ListedEntries.h"
#include "probe/RegularFile.h"
#include "probe/Scan.h"

// What the rows of one scan read their files with: the folder listed, what
// StoredData found of it, the call that resolves a name (see ScanContext),
// and the scan's header reads.
struct RowReads {
    const Folder& folder;
    const StoredData::Folder& stored;
    RegularFileOpen::OpenAtFunction openAt;
    HeaderReads& headers;
};

// Reads the listed file of entry and gives list its row: the caption, four
// subitems, and NotRead when it could not be read. hinted is the file the
// entry's hint opened, read instead of opening the name again when it is
// open.
void AddListedRow(const ListedEntries::Entry& entry, RegularFile hinted, const RowReads& reads,
                  ResultList& list, HeaderBuffer& header, ImageFacts& facts);

// Gives list the row of the listed file name whose calls did not answer:
// that of a file of which no byte was read, of size 0, with NotRead and the
// reason FileAccess::kDidNotAnswer.
void AddUnansweredRow(std::string_view name, ResultList& list);
