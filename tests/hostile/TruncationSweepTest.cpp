// Every prefix of every sample image, scanned end to end by the real
// morelle-scan: the scan ends, lists each prefix once with its own length
// as its size, and every row stays sane. (Which row each prefix must get is
// the probes' own tests' business.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "probe/TextFold.h"
#include "tests/support/ChildRun.h"
#include "tests/support/FileContents.h"
#include "tests/support/NamesIn.h"
#include "tests/support/ScanLines.h"
#include "tests/support/TempFolder.h"

namespace {

// Past this length only every stride-th prefix is written, so that a large
// sample costs no more than a few hundred megabytes of prefixes.
constexpr std::size_t kEveryPrefixUpTo = 16384;
constexpr std::size_t kStridesBeyond = 512;

std::vector<std::string> ListedSamples() {
    std::vector<std::string> names;
    for (const std::string& name : EntryNames(MORELLE_SAMPLES)) {
        if (!name.starts_with('.') && IsListedName(name)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::set<std::size_t> PrefixLengths(std::size_t size) {
    std::set<std::size_t> lengths;
    const std::size_t stride = std::max<std::size_t>(1, size / kStridesBeyond);
    for (std::size_t length = 0; length <= size; length += length < kEveryPrefixUpTo ? 1 : stride) {
        lengths.insert(length);
    }
    lengths.insert(size);
    return lengths;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

// A number as "%d" or "%6d" writes it: spaces, a minus sign, digits.
bool IsNumberText(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return false;
    }
    const std::string_view number = text.substr(start + (text[start] == '-' ? 1 : 0));
    return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsDetailText(std::string_view text) {
    const auto enclosed = [text](std::string_view opening) {
        return text.size() > opening.size() && text.substr(0, opening.size()) == opening &&
               text.back() == ')';
    };
    return text.empty() || text == "GIF87a" || text == "GIF89a" || enclosed("BMP(") ||
           enclosed("JPEG(");
}

// The texts after the caption of the row that a scan of the samples folder
// gives the sample itself.
std::map<std::string, std::string> RowsOfTheSamples() {
    std::map<std::string, std::string> rows;
    for (const std::string& line : SortedLines(RunScan({MORELLE_SAMPLES}).out)) {
        const std::size_t tab = line.find('\t');
        rows[line.substr(0, tab)] = line.substr(tab);
    }
    return rows;
}

TEST(TruncationSweep, EveryPrefixOfEverySampleIsListedOnceWithItsLengthAndASaneRow) {
    const std::vector<std::string> samples = ListedSamples();
    if (samples.empty()) {
        GTEST_SKIP() << "no sample images in " << MORELLE_SAMPLES;
    }
    const std::map<std::string, std::string> sampleRows = RowsOfTheSamples();
    for (const std::string& sample : samples) {
        SCOPED_TRACE(sample);
        const std::string bytes = ContentsOf(std::string(MORELLE_SAMPLES) + "/" + sample);
        TempFolder prefixes;
        const std::set<std::size_t> lengths = PrefixLengths(bytes.size());
        for (const std::size_t length : lengths) {
            char name[32];
            std::snprintf(name, sizeof name, "%08zu-", length);
            prefixes.Write(name + sample, std::string_view(bytes).substr(0, length));
        }
        const ChildResult run = RunScan({prefixes.Path()});
        ASSERT_TRUE(run.finished) << "morelle-scan did not end";
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        std::set<std::size_t> seen;
        for (const std::string& line : SortedLines(run.out)) {
            const std::vector<std::string> fields = Fields(line);
            ASSERT_EQ(fields.size(), 5u) << line;
            const std::size_t length = std::stoul(fields[0].substr(0, 8));
            EXPECT_TRUE(seen.insert(length).second) << line;
            EXPECT_EQ(fields[1], Six(static_cast<long long>(length))) << line;
            EXPECT_TRUE(IsNumberText(fields[2]) && fields[2].size() >= 6) << line;
            EXPECT_TRUE(IsNumberText(fields[3]) && fields[3][0] != ' ') << line;
            EXPECT_TRUE(IsDetailText(fields[4])) << line;
            if (length == bytes.size() && sampleRows.count(sample) > 0) {
                EXPECT_EQ(line.substr(line.find('\t')), sampleRows.at(sample));
            }
        }
        EXPECT_EQ(seen, lengths);
    }
}

}  // namespace
