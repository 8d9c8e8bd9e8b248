#pragma once

#include "probe/HeaderBuffer.h"
#include "probe/ImageFacts.h"

// Claims a buffer that starts with "BM": kind Bitmap, width, height and a
// "BMP(...)" detail naming the information-header variant. Leaves facts
// untouched otherwise.
void ProbeBmp(const HeaderBuffer& header, ImageFacts& facts);
