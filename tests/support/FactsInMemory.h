#pragma once

#include "probe/HeaderBuffer.h"
#include "probe/ImageFacts.h"
#include "probe/JpegWalk.h"
#include "probe/ProbeJpeg.h"
#include "probe/Scan.h"

// What the probes make of a file held in memory whose first bytes header
// holds: the header probes in the scan's order, then, for a JFIF or JFXX
// start, the marker walk that walk() runs over the same file. Header-only,
// for the tests and the fuzz targets alike.
template <typename Walk>
ImageFacts FactsInMemory(const HeaderBuffer& header, Walk walk) {
    ImageFacts facts;
    ProbeHeader(header, facts);
    if (facts.kind == ImageKind::None && HoldsJfifStart(header)) {
        const JpegWalkResult walked = walk();
        facts.width = walked.width;
        facts.height = walked.height;
        facts.detail = walked.detail;
    }
    return facts;
}
