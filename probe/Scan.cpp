#include "probe/Scan.h"

#include <cerrno>
#include <string>

#include "probe/ProbeBmp.h"
#include "probe/ProbeGif.h"
#include "probe/ProbeJpeg.h"
#include "probe/ScanPipeline.h"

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
    ScanPipeline rows(folder, [&list] { list.KeepResponsive(); });
    listedCount = 0;
    if (!rows.Admitted()) {
        return rows.Error();
    }
    list.Clear();
    ScanPipeline::Row row;
    while (rows.Next(row)) {
        list.AddRow(row.name);
        if (row.failure) {
            std::rethrow_exception(row.failure);
        }
        for (const std::string& text : row.read.texts) {
            list.AddSubItem(text);
        }
        if (row.read.error != 0 && row.read.error != ENOENT) {
            list.NotRead(row.name, row.read.error);
        }
        ++listedCount;
    }
    return rows.Error();
}
