#include "probe/Scan.h"

#include "probe/ProbeBmp.h"
#include "probe/ProbeGif.h"
#include "probe/ProbeJpeg.h"
#include "probe/ScanThread.h"

void ProbeHeader(const HeaderBuffer& header, ImageFacts& facts) {
    ProbeBmp(header, facts);
    if (facts.kind == ImageKind::None) {
        ProbeGif(header, facts);
    }
}

int ProbeFile(const HeaderBuffer& header, ImageFacts& facts, const RegularFile& file) {
    facts.Reset();
    ProbeHeader(header, facts);
    return facts.kind == ImageKind::None ? ProbeJpeg(header, facts, file) : 0;
}

int ScanFolder(const Folder& folder, ResultList& list, std::int32_t& listedCount) {
    return ScanThread::Run(folder, list, listedCount);
}
