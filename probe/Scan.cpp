/*
 * Runs the image probes over a file's header (bitmap, GIF, then JPEG) and scans a folder into a
 * list. Where the kernel answers the folder's calls itself, the scan runs on the caller's thread,
 * taking each entry and its hinted file from ReadAhead and adding its row; otherwise ScanThread
 * runs it.
 */
#include "probe/Scan.h"

#include <chrono>
#include <utility>

#include "probe/DirectReading.h"
#include "probe/HeaderRead.h"
#include "probe/ListedEntries.h"
#include "probe/ListedRow.h"
#include "probe/ProbeBmp.h"
#include "probe/ProbeGif.h"
#include "probe/ProbeJpeg.h"
#include "probe/ReadAhead.h"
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
    // Only the JPEG probe is handed the file as well as the header, and it runs only when neither
    // header probe claimed the file; its result is the error returned.
    return facts.kind == ImageKind::None ? ProbeJpeg(header, facts, file) : 0;
}

namespace {

// How often a scan on the caller's own thread lets the list keep its
// window drawn, and how many rows it reads between looks at the clock.
constexpr auto kResponsiveEvery = std::chrono::milliseconds(100);
constexpr std::int32_t kRowsBetweenLooks = 32;

// The scan of a folder whose calls the kernel answers itself, on the
// caller's own thread.
int ScanDirectly(const Folder& folder, ResultList& list, std::int32_t& listedCount,
                 const ScanContext& context) {
    ListedEntries entries(folder, context.readEntry);
    listedCount = 0;
    // Returning before Clear leaves the list's rows as they were when the folder admits no entry.
    if (!entries.AdmitsAny()) {
        return entries.Error();
    }
    list.Clear();
    HeaderBuffer header;
    ImageFacts facts;
    const StoredData::Folder stored(folder.Fd());
    HeaderReads headers(ReadAhead::TellsWaits(context, stored), context.counters);
    const RowReads reads{folder, stored, context.openAt, headers};
    ReadAhead ahead(entries, folder, stored, context, headers);
    ListedEntries::Entry entry{};
    RegularFile hinted;
    auto lastResponsive = std::chrono::steady_clock::now();
    while (ahead.Next(entry, hinted)) {
        AddListedRow(entry, std::move(hinted), reads, list, header, facts);
        // The clock is read only at every 32nd row (32, 64, 96 and so on), and the list may redraw
        // once 100 ms have passed since it last did.
        if (++listedCount % kRowsBetweenLooks == 0 &&
            std::chrono::steady_clock::now() - lastResponsive >= kResponsiveEvery) {
            lastResponsive = std::chrono::steady_clock::now();
            list.KeepResponsive();
        }
    }
    return entries.Error();
}

}  // namespace

int ScanFolder(const Folder& folder, ResultList& list, std::int32_t& listedCount,
               const ScanContext& context) {
    return ReadsDirectly(folder) ? ScanDirectly(folder, list, listedCount, context)
                                 : ScanThread::Run(folder, list, listedCount, context);
}
