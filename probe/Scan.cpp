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
void AddListedRow(const DirectorySearch::Entry& entry, RegularFile hinted, const Folder& folder,
                  const StoredData::Folder& stored, ResultList& list, HeaderBuffer& header,
                  ImageFacts& facts) {
    list.AddRow(entry.name);
    const std::string name(entry.name);
    const RegularFile file = hinted.IsOpen()
                                 ? std::move(hinted)
                                 : FileAccess::OpenRegular(folder.Fd(), name.c_str(), stored);
    int error = file.Error();
    std::int64_t size = ReadHeader(file, header, &error);
    if (size < 0) {
        size =
            entry.size >= 0 ? entry.size : FileAccess::RegularFileSize(folder.Fd(), name.c_str());
    }
    const int walkError = ProbeFile(header, facts, file);
    if (error == 0) {
        error = walkError;
    }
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

int ProbeFile(const HeaderBuffer& header, ImageFacts& facts, const RegularFile& file) {
    facts.Reset();
    ProbeHeader(header, facts);
    return facts.kind == ImageKind::None ? ProbeJpeg(header, facts, file) : 0;
}

int ScanFolder(const Folder& folder, ResultList& list, std::int32_t& listedCount) {
    DirectorySearch search(folder);
    DirectorySearch::Entry entry{};
    const bool admitted = search.Next(entry);
    listedCount = 0;
    if (!admitted) {
        return search.Error();
    }
    list.Clear();
    HeaderBuffer header;
    ImageFacts facts;
    const StoredData::Folder stored(folder.Fd());
    HeaderPrefetch listed(search, entry, folder, stored);
    RegularFile hinted;
    while (listed.Next(entry, hinted)) {
        AddListedRow(entry, std::move(hinted), folder, stored, list, header, facts);
        ++listedCount;
    }
    return search.Error();
}
