#pragma once

#include "probe/HeaderBuffer.h"
#include "probe/ImageFacts.h"

// Searches the buffer for the first "GIF87a" or "GIF89a" signature that has
// its logical screen width and height behind it, and claims the file: kind
// Gif, the two dimensions and the six signature bytes as detail. Leaves facts
// untouched when there is none.
void ProbeGif(const HeaderBuffer& header, ImageFacts& facts);
