#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "probe/RegularFile.h"
#include "posix/StoredData.h"

// What the reads of one listed file found: the four texts that follow its
// caption, and why it could not be read (0 when it could, or when it was
// gone; see ResultList::NotRead).
struct RowRead {
    std::array<std::string, 4> texts;
    int error = 0;
};

// Opens and reads the listed file name (in folder, a descriptor), probes it
// and gives its row. listedSize is the size its directory entry told, or -1;
// hinted is the file a hint opened for it, read instead of opening the name
// again when it is open. stored is the folder as StoredData looked at it.
RowRead ReadRow(int folder, const StoredData::Folder& stored, std::string_view name,
                std::int64_t listedSize, RegularFile hinted);

// The row of a file whose reads did not answer in time: a file of which no
// byte was read, of the size its entry told (or 0).
RowRead UnansweredRow(std::int64_t listedSize);
