#pragma once

#include "probe/HeaderBuffer.h"
#include "probe/ImageFacts.h"
#include "probe/RegularFile.h"

// True when header holds a start of image directly followed by an APP0
// marker whose identifier is "JFIF" or "JFXX" with its 00 byte.
bool HoldsJfifStart(const HeaderBuffer& header);

// For a file whose header passes HoldsJfifStart, opens the file name again
// (resolved against folder, a descriptor or AT_FDCWD)
// and walks its markers: sets width and height from the last frame header
// before the first start of scan and detail to "JPEG(" identifier version
// ")". A file that cannot be opened again gets 0, 0 and "JPEG()". Any other
// file leaves facts untouched. Never changes kind. When name still leads to
// the file that opened holds open (the one header was read from), the walk
// reads through opened instead of opening it a second time, and takes the
// bytes header holds from header instead of reading them again.
void ProbeJpeg(int folder, const char* name, const HeaderBuffer& header, ImageFacts& facts,
               const RegularFile& opened = RegularFile());
