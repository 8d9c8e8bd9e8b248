#include "win32/WholeFile.h"

#include "win32/RegularFileOpen.h"

namespace WholeFile {
namespace {

// Reads up to limit + 1 bytes, so that a file that grew past limit shows.
std::optional<std::string> ReadAtMost(int descriptor, std::size_t limit) {
    std::string bytes(limit + 1, '\0');
    const RegularFileOpen::Filled filled =
        RegularFileOpen::ReadFull(descriptor, bytes.data(), bytes.size());
    if (filled.failed || filled.count > limit) {
        return std::nullopt;
    }
    bytes.resize(filled.count);
    return bytes;
}

}  // namespace

std::optional<std::string> Read(const std::string& path, std::size_t limit, Links links) {
    const RegularFileOpen::Opened opened = RegularFileOpen::Open(path, links);
    if (opened.file.get() < 0 || opened.size > limit) {
        return std::nullopt;
    }
    return ReadAtMost(opened.file.get(), limit);
}

}  // namespace WholeFile
