/*
 * Gives each listed file its row: a caption, then subitems built from its size and the facts the
 * probes found, and NotRead when a read failed.
 */
#include "probe/ListedRow.h"

#include <cerrno>
#include <string>
#include <utility>

#include "probe/FileAccess.h"
#include "probe/RowTexts.h"

void AddUnansweredRow(std::string_view name, ResultList& list) {
    list.AddRow(name);
    // The unanswered row shows size 0 and empty facts, because no byte of the file was read.
    for (const std::string& text : SubItemTexts(0, ImageFacts{})) {
        list.AddSubItem(text);
    }
    list.NotRead(name, FileAccess::kDidNotAnswer);
}

void AddListedRow(const ListedEntries::Entry& entry, RegularFile hinted, const RowReads& reads,
                  ResultList& list, HeaderBuffer& header, ImageFacts& facts) {
    list.AddRow(entry.name);
    const std::string name(entry.name);
    const int folder = reads.folder.Fd();
    // A hinted file that is still open is read as is, so the row describes the file the hint
    // opened.
    const RegularFile file =
        hinted.IsOpen() ? std::move(hinted)
                        : FileAccess::OpenRegular(folder, name.c_str(), reads.stored, reads.openAt);
    int error = file.Error();
    std::int64_t size = reads.headers.Read(file, header, &error);
    // A negative size means the header read did not give one, so the listing's size is tried
    // first, then a call by name.
    if (size < 0) {
        size = entry.size >= 0 ? entry.size : FileAccess::RegularFileSize(folder, name.c_str());
    }
    const int walkError = ProbeFile(header, facts, file);
    // An error from opening or the header read outranks the JPEG walk's.
    if (error == 0) {
        error = walkError;
    }
    for (const std::string& text : SubItemTexts(size < 0 ? 0 : size, facts)) {
        list.AddSubItem(text);
    }
    // ENOENT, a file gone since listing, gets no NotRead.
    if (error != 0 && error != ENOENT) {
        list.NotRead(name, error);
    }
}
