/*
 * Reads a whole file in binary mode into a string, so every byte comes through unchanged, and
 * throws when the file cannot be opened.
 */
#include "tests/support/FileContents.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

std::string ContentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}
