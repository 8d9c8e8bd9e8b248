#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TempFolder.h"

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

// What takes a regular file's place under its name in a race.
enum class Replacement { Fifo, DeviceLink, Nothing };

// Puts what in place of name in folder (a descriptor): a FIFO, a link to
// /dev/zero, or nothing at all.
void ReplaceEntry(int folder, const char* name, Replacement what);
