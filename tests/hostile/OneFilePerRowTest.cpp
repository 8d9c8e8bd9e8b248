// A row describes one file: the marker walk reads the file whose header the
// row read, through that file's own descriptor, whatever the name leads to
// by the time the walk starts. Neither another image swapped in under the
// name nor a FIFO, a device link or nothing at all there changes the row or
// is opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "probe/ScanContext.h"
#include "tests/hostile/HostileFolder.h"
#include "tests/hostile/InProcessScan.h"
#include "tests/hostile/NameSwapper.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/ScanLines.h"
#include "tests/support/TempFolder.h"

namespace {

struct ReplaceCase {
    const char* label;
    std::optional<Replacement> replace;  // none: another JPEG
};

void PrintTo(const ReplaceCase& replaced, std::ostream* out) {
    *out << replaced.label;
}

const ReplaceCase* replacing = nullptr;
int opensOfPhoto = 0;

// Stands in for ::openat: resolves photo.jpg as the system would, then,
// the first time, puts something else under the name at once, so that
// whatever comes after the header read finds the name changed.
int ReplacingOpen(int folder, const char* name, int flags) {
    const int found = ::openat(folder, name, flags);
    if (std::strcmp(name, "photo.jpg") != 0 || ++opensOfPhoto != 1) {
        return found;
    }
    if (replacing->replace) {
        ReplaceEntry(folder, name, *replacing->replace);
    } else {
        ::renameat(folder, "aside/other.jpg", folder, name);
    }
    return found;
}

const ReplaceCase kCases[] = {
    {"AnotherJpeg", std::nullopt},
    {"Fifo", Replacement::Fifo},
    {"DeviceLink", Replacement::DeviceLink},
    {"Nothing", Replacement::Nothing},
};

class NameReplacedAfterTheHeaderRead : public ::testing::TestWithParam<ReplaceCase> {
  protected:
    void SetUp() override {
        replacing = &GetParam();
        opensOfPhoto = 0;
    }
    void TearDown() override { replacing = nullptr; }
};

TEST_P(NameReplacedAfterTheHeaderRead, TheWalkStillReadsTheRowsOwnFile) {
    TempFolder folder;
    const Bytes photo = Jpeg::Small(10, 20);
    folder.Write("photo.jpg", photo);
    folder.Folder("aside");
    folder.Write("aside/other.jpg", Jpeg::Small(30, 40).Fill(2000, 0x00));

    ScanContext replacingOpen;
    replacingOpen.openAt = ReplacingOpen;
    const InProcessScan scan = ScanInProcess(folder.Path(), replacingOpen);
    EXPECT_EQ(scan.status, 0);
    EXPECT_EQ(opensOfPhoto, 1);
    EXPECT_EQ(scan.rows.Lines(),
              std::vector<std::string>{RowLine("photo.jpg", static_cast<std::int64_t>(photo.size()),
                                               20, 10, "JPEG(JFIF0102)")});
    EXPECT_EQ(scan.rows.notRead, std::vector<std::string>{});
    EXPECT_EQ(scan.descriptorsAfter, scan.descriptorsBefore);
}

INSTANTIATE_TEST_SUITE_P(Seam, NameReplacedAfterTheHeaderRead, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.label); });

// Pairs of JFIF files, one small and one large in each, whose names are
// exchanged again and again while the folder is scanned, by scans that hint
// each file ahead (so that the name may change between the hint's open and
// the row) and scans that do not: every row is one file's whole row.
TEST(NamesExchangedDuringScans, EachRowDescribesOneFile) {
    constexpr int kPairs = 4;
    const Bytes small = Jpeg::Small(10, 20);
    const Bytes large = Jpeg::Small(300, 400).Fill(5000, 0x00);
    TempFolder folder;
    NameSwapper::Pairs pairs;
    std::map<std::string, std::set<std::string>> wholeRows;
    for (int pair = 0; pair < kPairs; ++pair) {
        const std::string first = "a" + std::to_string(pair) + ".jpg";
        const std::string second = "b" + std::to_string(pair) + ".jpg";
        folder.Write(first, small);
        folder.Write(second, large);
        pairs.emplace_back(first, second);
        for (const std::string& name : {first, second}) {
            wholeRows[name] = {
                RowLine(name, static_cast<std::int64_t>(small.size()), 20, 10, "JPEG(JFIF0102)"),
                RowLine(name, static_cast<std::int64_t>(large.size()), 400, 300, "JPEG(JFIF0102)")};
        }
    }

    int mixed = 0;
    {
        const NameSwapper swapper(folder.Path(), pairs);
        for (int scan = 0; scan < 1000 && mixed < 5; ++scan) {
            ScanContext context;
            context.readAhead = scan % 2 == 0 ? ReadAheadMode::Always : ReadAheadMode::Never;
            const InProcessScan result = ScanInProcess(folder.Path(), context);
            ASSERT_EQ(result.status, 0);
            ASSERT_EQ(result.descriptorsAfter, result.descriptorsBefore);
            ASSERT_EQ(result.rows.notRead, std::vector<std::string>{});
            ASSERT_EQ(result.rows.rows.size(), wholeRows.size());
            for (const RowRecorder::Row& row : result.rows.rows) {
                const std::string line = LineOf(row);
                if (wholeRows[row[0]].count(line) == 0) {
                    ADD_FAILURE() << "scan " << scan << " gave a row of two files: " << line;
                    ++mixed;
                }
            }
        }
    }
    EXPECT_EQ(mixed, 0);
}

}  // namespace
