#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TempFolder.h"

// One line of morelle-scan's output for a row's texts: separated by TAB,
// control bytes and DEL written as \xHH and the backslash doubled.
std::string LineOf(const std::vector<std::string>& texts);

// The line for a row of these values: the size and width as "%6d", the
// height as "%d".
std::string RowLine(std::string_view name, std::int64_t size, std::int32_t width,
                    std::int32_t height, std::string_view detail);

// Fills folder with every kind of entry a scan can meet: a FIFO, a socket,
// a link to a device, a link loop, a dangling link, a subfolder, all named
// as listed images; a sparse 3 GiB bitmap; an empty file; names holding
// every byte from 0x01 to 0xFF but "/"; a name of 255 bytes; names that look
// like options or addresses; a link to a regular file; a hidden file.
// Returns the lines a scan of it must print, in byte order: one per regular
// file with a listed name, and nothing for the rest.
std::vector<std::string> BuildHostileFolder(const TempFolder& folder);

// Names that hold every byte from 0x01 to 0xFF except "/", in pieces short
// enough for a name and each ending in ".jpg". None begins with ".".
std::vector<std::string> EveryByteNames();
