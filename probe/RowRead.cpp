/*
 * Builds a listed file's row: reads the header from the hinted or newly opened file, probes it,
 * and writes the size and image facts as the row's four texts.
 */
#include "probe/RowRead.h"

#include <utility>

#include "probe/FileAccess.h"
#include "probe/HeaderBuffer.h"
#include "probe/HeaderRead.h"
#include "probe/ImageFacts.h"
#include "probe/RowTexts.h"
#include "probe/Scan.h"

RowRead ReadRow(int folder, const StoredData::Folder& stored, std::string_view name,
                std::int64_t listedSize, RegularFile hinted) {
    const std::string named(name);
    // A hint's open file is read as it stands; otherwise the name is opened against folder,
    // admitted by stored.
    const RegularFile file = hinted.IsOpen()
                                 ? std::move(hinted)
                                 : FileAccess::OpenRegular(folder, named.c_str(), stored);
    RowRead row;
    row.error = file.Error();
    HeaderBuffer header;
    std::int64_t size = ReadHeader(file, header, &row.error);
    if (size < 0) {
        // With no size from the header read, the listed size is taken, else the name's size is
        // looked up again.
        size = listedSize >= 0 ? listedSize : FileAccess::RegularFileSize(folder, named.c_str());
    }
    ImageFacts facts;
    const int walkError = ProbeFile(header, facts, file);
    // row.error already holds the open's reason or what the header read put there, which wins over
    // the walk's error.
    if (row.error == 0) {
        row.error = walkError;
    }
    // A size still unknown shows as 0.
    row.texts = SubItemTexts(size < 0 ? 0 : size, facts);
    return row;
}

RowRead UnansweredRow(std::int64_t listedSize) {
    RowRead row;
    row.texts = SubItemTexts(listedSize < 0 ? 0 : listedSize, ImageFacts{});
    row.error = FileAccess::kDidNotAnswer;
    return row;
}
