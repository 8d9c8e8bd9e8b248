// morelle-scan run in this process with the directory search's read call
// replaced, so that a folder's entries stop short with an error: every row
// found before is still written, in scan order or sorted, then the message,
// and the run ends with status 2.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/ScanCommand.h"
#include "probe/ScanContext.h"
#include "tests/support/FileContents.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/ScanLines.h"
#include "tests/support/TempFolder.h"

namespace {

// Enough listed files that the streamed rows cross the command's chunk of
// held rows before the read fails.
constexpr int kFiles = 1000;

// The read call lets readsLeft entries through, then fails as a broken disk
// does; it keeps the names it let through.
int readsLeft = 0;
std::vector<std::string> namesRead;

dirent* ReadThatStopsShort(DIR* directory) {
    if (readsLeft == 0) {
        errno = EIO;
        return nullptr;
    }
    --readsLeft;
    dirent* found = ::readdir(directory);
    if (found != nullptr) {
        namesRead.emplace_back(found->d_name);
    }
    return found;
}

class EntriesStopShort : public testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "file-" + std::to_string(1000 + i) + (i % 5 ? ".gif" : ".txt");
            folder_.Write(name, kGif);
        }
    }

    struct Run {
        int status;
        std::string text;  // standard output and standard error as one file shows them
    };

    // Runs the command on the folder, failing after reads entries. Both
    // outputs append to one file, standard error unbuffered as it is in a
    // real run, so the text shows which came out first.
    Run RunFailingAfter(int reads, std::vector<std::string> options) {
        readsLeft = reads;
        namesRead.clear();
        options.insert(options.begin(), "morelle-scan");
        options.push_back(folder_.Path());
        std::vector<char*> argv;
        for (std::string& argument : options) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const TempFolder capture;
        const std::string path = capture.PathOf("both");
        std::FILE* out = std::fopen(path.c_str(), "a");
        std::FILE* err = std::fopen(path.c_str(), "a");
        std::setvbuf(err, nullptr, _IONBF, 0);
        ScanContext context;
        context.readEntry = ReadThatStopsShort;
        const int status =
            RunScanCommand(static_cast<int>(argv.size()) - 1, argv.data(), out, err, context);
        std::fclose(out);
        std::fclose(err);
        return {status, ContentsOf(path)};
    }

    // The lines of the listed files among the entries read, in read order.
    std::vector<std::string> LinesOfNamesRead() const {
        std::vector<std::string> lines;
        for (const std::string& name : namesRead) {
            if (name.ends_with(".gif")) {
                lines.push_back(
                    RowLine(name, static_cast<std::int64_t>(kGif.size()), 2, 3, "GIF89a"));
            }
        }
        return lines;
    }

    std::string Message() const {
        return "morelle-scan: cannot read " + folder_.Path() + ": " + std::strerror(EIO) + "\n";
    }

    const Bytes kGif = Gif("GIF89a", 2, 3);
    TempFolder folder_;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST_F(EntriesStopShort, EveryRowFoundComesOutBeforeTheMessage) {
    for (const int reads : {0, 1, 300, kFiles - 100}) {
        const Run streamed = RunFailingAfter(reads, {});
        const std::vector<std::string> found = LinesOfNamesRead();
        EXPECT_EQ(streamed.status, 2) << reads;
        EXPECT_EQ(streamed.text, Joined(found) + Message()) << reads;

        std::vector<std::string> ascending = found;
        std::sort(ascending.begin(), ascending.end());
        const Run sorted = RunFailingAfter(reads, {"--sort", "0"});
        EXPECT_EQ(sorted.status, 2) << reads;
        EXPECT_EQ(sorted.text, Joined(ascending) + Message()) << reads;

        const Run descending = RunFailingAfter(reads, {"--sort", "0", "--reverse"});
        EXPECT_EQ(descending.text, Joined({ascending.rbegin(), ascending.rend()}) + Message())
            << reads;
    }
}

// The folder's entries, ".", ".." and the read that finds the end.
TEST_F(EntriesStopShort, AWholePassEndsWithoutAMessage) {
    const Run whole = RunFailingAfter(kFiles + 3, {});
    EXPECT_EQ(whole.status, 0);
    EXPECT_EQ(whole.text, Joined(LinesOfNamesRead()));
    EXPECT_EQ(LinesOfNamesRead().size(), kFiles * 4 / 5);
}

}  // namespace
