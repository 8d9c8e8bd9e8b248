#pragma once

#include "probe/HeaderBuffer.h"
#include "probe/ImageFacts.h"
#include "probe/RegularFile.h"

// True when header holds a start of image directly followed by an APP0
// marker whose identifier is "JFIF" or "JFXX" with its 00 byte.
bool HoldsJfifStart(const HeaderBuffer& header);

// For a file whose header passes HoldsJfifStart, walks the markers of file,
// the open file header was read from: sets width and height from the last
// frame header before the first start of scan and detail to "JPEG("
// identifier version ")". The walk reads that very file through its
// descriptor, whatever its name leads to by now, so that a row never
// describes two files, and takes the bytes header holds from header instead
// of reading them again. Returns 0, or the system's error number when the
// walk could not read the file (file not open, or a read that failed): the
// file then gets 0, 0 and "JPEG()". Any other file leaves facts untouched
// and returns 0. Never changes kind.
int ProbeJpeg(const HeaderBuffer& header, ImageFacts& facts, const RegularFile& file);
