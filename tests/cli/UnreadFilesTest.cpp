// morelle-scan says which listed files it could not read and why: one
// message each on standard error, escaped like the rows, and exit status 1
// (2 when a worse error came too); the file's row is printed all the same,
// with its size from the folder. A file that is gone by the time it is
// opened is no error. The open call's seam stands for the refusals, which
// root would not meet; a real run with too few descriptors checks the same.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cli/ScanCommand.h"
#include "probe/FileAccess.h"
#include "probe/ScanContext.h"
#include "tests/support/ChildRun.h"
#include "tests/support/FileContents.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/NamesIn.h"
#include "tests/support/ScanLines.h"
#include "tests/support/TempFolder.h"

namespace {

// The names the open call refuses, each with its error number.
std::map<std::string, int> refused;

int RefusingOpen(int folder, const char* name, int flags) {
    if (const auto found = refused.find(name); found != refused.end()) {
        errno = found->second;
        return -1;
    }
    return ::openat(folder, name, flags);
}

// The folder's entries end with a read error after the last one.
dirent* ReadEndingInError(DIR* directory) {
    dirent* found = ::readdir(directory);
    if (found == nullptr) {
        errno = EIO;
    }
    return found;
}

struct Output {
    int status;
    std::vector<std::string> rows;
    std::vector<std::string> messages;
};

class UnreadFiles : public testing::Test {
  protected:
    void SetUp() override {
        for (const auto& [name, bytes] : files_) {
            folder_.Write(name, bytes);
        }
        refused.clear();
        context_.openAt = RefusingOpen;
    }

    // Runs the command in this process, sorted by name or streamed.
    Output Run(bool sorted) const {
        std::vector<std::string> arguments{"morelle-scan"};
        if (sorted) {
            arguments.insert(arguments.end(), {"--sort", "0"});
        }
        arguments.push_back(folder_.Path());
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const TempFolder capture;
        std::FILE* out = std::fopen(capture.PathOf("out").c_str(), "w");
        std::FILE* err = std::fopen(capture.PathOf("err").c_str(), "w");
        const int status =
            RunScanCommand(static_cast<int>(argv.size()) - 1, argv.data(), out, err, context_);
        std::fclose(out);
        std::fclose(err);
        return {status, SortedLines(ContentsOf(capture.PathOf("out"))),
                SortedLines(ContentsOf(capture.PathOf("err")))};
    }

    // The listed file the directory search gives first.
    std::string FirstListed() const {
        for (const std::string& name : EntryNames(folder_.Path())) {
            if (!name.starts_with('.')) {
                return name;
            }
        }
        return "";
    }

    // Every file's line: its size, and what its bytes say unless unread.
    std::vector<std::string> Rows(const std::vector<std::string>& unread) const {
        std::vector<std::string> rows;
        for (const auto& [name, bytes] : files_) {
            const auto size = static_cast<std::int64_t>(bytes.size());
            const bool read = std::find(unread.begin(), unread.end(), name) == unread.end();
            rows.push_back(
                read ? RowLine(name, size, 5, 6, name == "b.jpg" ? "JPEG(JFIF0102)" : "GIF89a")
                     : RowLine(name, size, 0, 0, ""));
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    const std::map<std::string, Bytes> files_{
        {"a.gif", Gif("GIF89a", 5, 6)},
        {"b.jpg", Jpeg::Small(6, 5)},
        {"c\x01.gif", Gif("GIF89a", 5, 6)},
    };
    TempFolder folder_;
    ScanContext context_;
};

// A name as the messages show it: the one control byte of the names here
// escaped.
std::string Escaped(const std::string& name) {
    const std::size_t control = name.find('\x01');
    return control == std::string::npos
               ? name
               : name.substr(0, control) + "\\x01" + name.substr(control + 1);
}

std::string Message(const std::string& escapedName, int error) {
    return "morelle-scan: cannot read " + escapedName + ": " + std::strerror(error);
}

TEST_F(UnreadFiles, EachGetsAMessageWithTheReasonAndKeepsItsRowWithItsSize) {
    const struct {
        const char* label;
        std::map<std::string, int> refusals;
        bool allButTheFirst;  // refused with EACCES, as when search permission goes
        std::vector<std::string> unread;
        std::vector<std::string> messages;
        int status;
    } cases[] = {
        {"NoReadPermission", {{"b.jpg", EACCES}}, false, {"b.jpg"}, {Message("b.jpg", EACCES)}, 1},
        {"TooManyOpenFiles",
         {{"a.gif", EMFILE}, {"c\x01.gif", EMFILE}},
         false,
         {"a.gif", "c\x01.gif"},
         {Message("a.gif", EMFILE), Message("c\\x01.gif", EMFILE)},
         1},
        {"GoneBeforeItWasOpened", {{"a.gif", ENOENT}}, false, {"a.gif"}, {}, 0},
        // The first file in directory order is read, the two after it not.
        {"SearchPermissionTakenAwayMidScan", {}, true, {}, {}, 1},
    };
    for (const auto& c : cases) {
        for (const bool sorted : {false, true}) {
            refused = c.refusals;
            std::vector<std::string> messages = c.messages;
            std::vector<std::string> unread = c.unread;
            if (c.allButTheFirst) {
                const std::string first = FirstListed();
                for (const auto& [name, bytes] : files_) {
                    if (name != first) {
                        refused[name] = EACCES;
                        unread.push_back(name);
                        messages.push_back(Message(Escaped(name), EACCES));
                    }
                }
            }
            std::sort(messages.begin(), messages.end());
            const Output output = Run(sorted);
            EXPECT_EQ(output.status, c.status) << c.label << sorted;
            EXPECT_EQ(output.messages, messages) << c.label << sorted;
            EXPECT_EQ(output.rows, Rows(unread)) << c.label << sorted;
        }
    }
}

TEST_F(UnreadFiles, AWorseErrorMakesTheStatus2) {
    refused = {{"b.jpg", EACCES}};
    context_.readEntry = ReadEndingInError;
    const Output output = Run(false);
    EXPECT_EQ(output.status, 2);
    EXPECT_EQ(output.rows, Rows({"b.jpg"}));
    EXPECT_EQ(output.messages,
              SortedLines(Message("b.jpg", EACCES) + "\nmorelle-scan: cannot read " +
                          folder_.Path() + ": " + std::strerror(EIO) + "\n"));
}

// A sanitized build's checks open descriptors of their own (a pipe to test
// whether memory can be read), which a run with a handful of them denies.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// With 7 descriptors the program has the folder and its listing open and
// can look at each name, but not open a file for reading as well.
TEST_F(UnreadFiles, TooFewDescriptorsForARealRun) {
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers need descriptors of their own";
    }
    const ChildResult run =
        RunProgram({"/usr/bin/prlimit", "--nofile=7", MORELLE_SCAN, folder_.Path()}, "/",
                   InheritedEnvironment());
    ASSERT_TRUE(run.finished);
    if (run.exitStatus == 2) {
        GTEST_SKIP() << "this build needs more descriptors to open the folder: " << run.err;
    }
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_EQ(SortedLines(run.out), Rows({"a.gif", "b.jpg", "c\x01.gif"}));
    EXPECT_EQ(SortedLines(run.err),
              SortedLines(Message("a.gif", EMFILE) + "\n" + Message("b.jpg", EMFILE) + "\n" +
                          Message("c\\x01.gif", EMFILE) + "\n"));
}

}  // namespace
