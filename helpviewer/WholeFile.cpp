#include "helpviewer/WholeFile.h"

#include "posix/ReadFull.h"
#include "posix/RegularFileOpen.h"

namespace WholeFile {
namespace {

// Reads up to limit + 1 bytes, so that a file that grew past limit shows.
std::optional<std::string> ReadAtMost(int descriptor, std::size_t limit) {
    std::string bytes(limit + 1, '\0');
    const ReadFull::Filled filled =
        ReadFull::Read(descriptor, bytes.data(), bytes.size(), bytes.size());
    if (filled.error != 0 || filled.count > limit) {
        return std::nullopt;
    }
    bytes.resize(filled.count);
    return bytes;
}

}  // namespace

std::optional<std::string> Read(const std::string& path, std::size_t limit, Links links) {
    const RegularFileOpen::Opened opened = RegularFileOpen::Open(path, links);
    if (!opened.file.IsOpen() || opened.size > limit) {
        return std::nullopt;
    }
    return ReadAtMost(opened.file.Get(), limit);
}

}  // namespace WholeFile
