#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "posix/RegularFileOpen.h"

// Reading a whole file that must be a regular one.
namespace WholeFile {

using Links = RegularFileOpen::Links;

// The bytes of the file at path when it is a regular file of stored data of
// at most limit bytes; none otherwise. The name is first looked at through a
// descriptor that opens nothing (O_PATH) and the file is opened for reading,
// non-blocking, only once that descriptor shows a regular file of stored
// data (see RegularFileOpen), so a FIFO, a device or a pseudo-file put under
// the name is never opened. With Links::Refuse a symbolic link is not followed
// and so not read.
std::optional<std::string> Read(const std::string& path, std::size_t limit, Links links);

}  // namespace WholeFile
