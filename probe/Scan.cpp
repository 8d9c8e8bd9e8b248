#include "probe/Scan.h"

#include <cerrno>
#include <string>
#include <utility>

#include "probe/DirectorySearch.h"
#include "probe/FileAccess.h"
#include "probe/HeaderPrefetch.h"
#include "probe/HeaderRead.h"
#include "probe/ProbeBmp.h"
#include "probe/ProbeGif.h"
#include "probe/ProbeJpeg.h"
#include "probe/RowTexts.h"

namespace {

// hinted is the file the entry's hint opened, read instead of opening the
// name again when it is open.
void AddListedRow(const DirectorySearch::Entry& entry, RegularFile hinted,
                  const StoredData::Folder& folder, ResultList& list, HeaderBuffer& header,
                  ImageFacts& facts) {
    list.AddRow(entry.name);
    const std::string name(entry.name);
    const RegularFile file =
        hinted.IsOpen() ? std::move(hinted) : FileAccess::OpenRegular(name.c_str(), folder);
    int error = file.Error();
    std::int64_t size = ReadHeader(file, header, &error);
    if (size < 0) {
        size = entry.size >= 0 ? entry.size : FileAccess::RegularFileSize(name.c_str());
    }
    ProbeFile(name.c_str(), header, facts, file);
    for (const std::string& text : SubItemTexts(size < 0 ? 0 : size, facts)) {
        list.AddSubItem(text);
    }
    if (error != 0 && error != ENOENT) {
        list.NotRead(entry.name, error);
    }
}

}  // namespace

void ProbeHeader(const HeaderBuffer& header, ImageFacts& facts) {
    ProbeBmp(header, facts);
    if (facts.kind == ImageKind::None) {
        ProbeGif(header, facts);
    }
}

void ProbeFile(const char* name, const HeaderBuffer& header, ImageFacts& facts,
               const RegularFile& opened) {
    facts.Reset();
    ProbeHeader(header, facts);
    if (facts.kind == ImageKind::None) {
        ProbeJpeg(name, header, facts, opened);
    }
}

int ScanWorkingDirectory(ResultList& list, std::int32_t& listedCount) {
    DirectorySearch search;
    DirectorySearch::Entry entry{};
    const bool admitted = search.Next(entry);
    listedCount = 0;
    if (!admitted) {
        return search.Error();
    }
    list.Clear();
    HeaderBuffer header;
    ImageFacts facts;
    const StoredData::Folder folder(search.Descriptor());
    HeaderPrefetch listed(search, entry, folder);
    RegularFile hinted;
    while (listed.Next(entry, hinted)) {
        AddListedRow(entry, std::move(hinted), folder, list, header, facts);
        ++listedCount;
    }
    return search.Error();
}
