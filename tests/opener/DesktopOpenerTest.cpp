#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "opener/ProgramSearch.h"
#include "opener/Shell.h"
#include "tests/support/ArgumentRecord.h"
#include "tests/support/NamesIn.h"
#include "tests/support/TempFolder.h"
#include "win32/ErrorCodes.h"
#include "win32/FullPath.h"
#include "win32/MessageBox.h"

namespace {

// What the stand-in opener was given: its argument count, its working
// directory, its process and session ids, and its arguments.
struct OpenerRecord {
    std::string count;
    std::string folder;
    std::string session;
    std::vector<std::string> arguments;
};

// Puts a stand-in xdg-open first on PATH that, like the real one, runs
// programs of its own by name, then writes the bytes of what it receives,
// each ended by a zero byte, to a record file; and makes a fresh empty
// folder the working directory.
class RealOpener : public testing::Test {
  protected:
    void SetUp() override {
        const auto script = tools_.Write("xdg-open",
                                         "#!/bin/sh\n"
                                         "xdg-mime query filetype \"$1\" >/dev/null 2>&1\n"
                                         "setsid --version >/dev/null 2>&1\n"
                                         "read -r pid _ _ _ _ session _ < /proc/$$/stat\n"
                                         "{ printf '%s\\0' \"$#\" \"$(pwd -P)\" \"$pid $session\"\n"
                                         "  for argument; do printf '%s\\0' \"$argument\"; done\n"
                                         "} > '" +
                                             Record() +
                                             ".part'\n"
                                             "/bin/mv '" +
                                             Record() + ".part' '" + Record() + "'\n");
        ASSERT_EQ(chmod(script.c_str(), 0755), 0);
        const char* path = std::getenv("PATH");
        previousPath_ = path != nullptr ? path : "";
        setenv("PATH", (tools_.Path() + ":" + previousPath_).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", previousPath_.c_str(), 1); }

    std::string Record() const { return tools_.PathOf("record"); }

    // Waits, for a bounded time, until the stand-in has written its record.
    std::optional<OpenerRecord> TakeRecord() const {
        const auto record = TakeArgumentRecord(Record());
        if (!record) {
            return std::nullopt;
        }
        const std::vector<std::string>& fields = *record;
        if (fields.size() < 3) {
            return std::nullopt;
        }
        return OpenerRecord{fields[0], fields[1], fields[2], {fields.begin() + 3, fields.end()}};
    }

    const TempFolder scanned_;
    const WorkingDirectory inside_{scanned_.Path()};
    const TempFolder tools_;

  private:
    std::string previousPath_;
};

// True when this process has no child at all, running or unreaped.
bool NoChildLeft() {
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// True once the opener has ended and been reaped, for a bounded time.
bool OpenerReaped() {
    return QTest::qWaitFor(NoChildLeft);
}

struct HostileName {
    const char* label;
    std::string name;
};

void PrintTo(const HostileName& hostile, std::ostream* out) {
    *out << hostile.label;
}

class RealOpenerNames : public RealOpener, public testing::WithParamInterface<HostileName> {};

TEST_P(RealOpenerNames, HandsTheFullPathAsOneArgumentAndRunsNothingElse) {
    const auto& name = GetParam().name;
    char path[PATH_MAX];
    ASSERT_GT(GetFullPathNameA(name.c_str(), sizeof path, path, nullptr), 0u);

    EXPECT_GT(ShellExecuteA(nullptr, "open", path, nullptr, ".", SW_SHOWNORMAL), 32);

    const auto record = TakeRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->count, "1");
    EXPECT_EQ(record->folder, scanned_.Path());
    ASSERT_EQ(record->arguments.size(), 1u);
    EXPECT_EQ(record->arguments[0], scanned_.Path() + "/" + name);
    EXPECT_EQ(NamesIn(scanned_.Path()), "");
    EXPECT_TRUE(OpenerReaped());
}

INSTANTIATE_TEST_SUITE_P(
    Names, RealOpenerNames,
    testing::Values(HostileName{"CommandSubstitution", "$(touch x).jpg"},
                    HostileName{"Semicolon", "a;b.jpg"}, HostileName{"OptionN", "-n.jpg"},
                    HostileName{"OptionX", "-x.jpg"}, HostileName{"HttpUrl", "http:a.jpg"},
                    HostileName{"FileUrl", "file:b.gif"}, HostileName{"Newline", "a\nb.jpg"},
                    HostileName{"InvalidUtf8", "\xff\xfe\x80\xc3.bmp"},
                    HostileName{"ShiftJis", "\x83\x65\x83\x58\x83\x67.jpg"},
                    HostileName{"QuotesAndBackquote", "it's \"`touch x`\".gif"},
                    HostileName{"Spaces", " lead  trail .jpg "}),
    [](const testing::TestParamInfo<HostileName>& test) { return test.param.label; });

TEST_F(RealOpener, HandsARelativeNameAsAPathAndRunsInTheGivenDirectory) {
    const TempFolder other;
    EXPECT_GT(ShellExecuteA(nullptr, "open", "-n.jpg", nullptr, other.Path().c_str(), 1), 32);

    const auto record = TakeRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->folder, other.Path());
    EXPECT_EQ(record->arguments, std::vector<std::string>{"./-n.jpg"});
    EXPECT_TRUE(OpenerReaped());
}

// The opener leads a session of its own, apart from this program's terminal.
TEST_F(RealOpener, StartsTheOpenerInASessionOfItsOwn) {
    EXPECT_GT(ShellExecuteA(nullptr, "open", "/a.jpg", nullptr, ".", SW_SHOWNORMAL), 32);

    const auto record = TakeRecord();
    ASSERT_TRUE(record);
    const auto space = record->session.find(' ');
    ASSERT_NE(space, std::string::npos);
    EXPECT_EQ(record->session.substr(0, space), record->session.substr(space + 1));
    EXPECT_NE(record->session.substr(space + 1), std::to_string(getsid(0)));
    EXPECT_TRUE(OpenerReaped());
}

// PATH as a hand-made shell may leave it, with entries that name the working
// directory; whether the stand-in opener's folder follows them.
struct RelativePath {
    const char* label;
    std::string entries;
    bool openerFollows;
};

void PrintTo(const RelativePath& path, std::ostream* out) {
    *out << path.label;
}

// Programs called like the opener and the ones it runs, planted in the
// working directory and in a folder below it; each leaves a mark when run.
class PlantedPrograms : public RealOpener, public testing::WithParamInterface<RelativePath> {
  protected:
    void Plant(const std::string& folder) {
        for (const auto* name : {"xdg-open", "setsid", "xdg-mime"}) {
            const auto mark = marks_.PathOf(folder + "-" + name);
            const auto program =
                scanned_.Write(folder + "/" + name, "#!/bin/sh\necho ran > '" + mark + "'\n");
            ASSERT_EQ(chmod(program.c_str(), 0755), 0);
        }
    }

    const TempFolder marks_;
};

TEST_P(PlantedPrograms, NeverRunAndTheOpenerComesFromAnAbsoluteFolder) {
    scanned_.Folder("sub");
    Plant(".");
    Plant("sub");
    const auto& path = GetParam();
    setenv("PATH", (path.entries + (path.openerFollows ? ":" + tools_.Path() : "")).c_str(), 1);

    const auto result = ShellExecuteA(nullptr, "open", "a.jpg", nullptr, ".", SW_SHOWNORMAL);

    if (path.openerFollows) {
        EXPECT_GT(result, 32);
        const auto record = TakeRecord();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->arguments, std::vector<std::string>{"./a.jpg"});
    } else {
        EXPECT_LE(result, 32);
    }
    EXPECT_TRUE(OpenerReaped());
    EXPECT_EQ(NamesIn(marks_.Path()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PlantedPrograms,
    testing::Values(RelativePath{"EmptyValue", "", false},
                    RelativePath{"EmptyEntryAndDot", ":.:", false},
                    RelativePath{"EmptyEntryAndDotBeforeTheOpener", ":.:", true},
                    RelativePath{"RelativeFolderBeforeTheOpener", "sub:./sub", true}),
    [](const testing::TestParamInfo<RelativePath>& test) { return test.param.label; });

TEST_F(RealOpener, FailsForAnotherVerbOrNoFile) {
    EXPECT_LE(ShellExecuteA(nullptr, "print", "/a.jpg", nullptr, ".", SW_SHOWNORMAL), 32);
    EXPECT_LE(ShellExecuteA(nullptr, "open", "", nullptr, ".", SW_SHOWNORMAL), 32);
    EXPECT_LE(ShellExecuteA(nullptr, "open", nullptr, nullptr, ".", SW_SHOWNORMAL), 32);
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(RealOpener, FailsWhenNoOpenerIsOnThePath) {
    const TempFolder empty;
    setenv("PATH", empty.Path().c_str(), 1);
    EXPECT_LE(ShellExecuteA(nullptr, "open", "/a.jpg", nullptr, ".", SW_SHOWNORMAL), 32);
    EXPECT_TRUE(NoChildLeft());
}

// On a desktop that registers nothing and has no opener either, nothing can
// open the file, and the box says so; a call that names no file or another
// verb is the caller's mistake and shows nothing.
TEST_F(RealOpener, WithNoRegistrationAndNoOpenerTheBoxSaysSo) {
    std::vector<std::string> boxes;
    SetMessageBoxForTesting([&boxes](HWND, LPCSTR text, LPCSTR caption, UINT) {
        boxes.push_back(std::string(caption) + "|" + text);
        return IDOK;
    });
    const TempFolder empty;
    setenv("PATH", empty.Path().c_str(), 1);

    const auto result = ShellExecuteA(nullptr, "open", "/a.jpg", nullptr, ".", SW_SHOWNORMAL);
    ShellExecuteA(nullptr, "print", "/a.jpg", nullptr, ".", SW_SHOWNORMAL);
    ShellExecuteA(nullptr, "open", "", nullptr, ".", SW_SHOWNORMAL);
    SetMessageBoxForTesting([](HWND, LPCSTR, LPCSTR, UINT) { return IDOK; });

    EXPECT_EQ(result, SE_ERR_NOASSOC);
    EXPECT_EQ(boxes,
              std::vector<std::string>{
                  "a.jpg|/a.jpg\n\nこの種類のﾌｧｲﾙを開くｱﾌﾟﾘｹｰｼｮﾝが関連付けられていません。"});
}

// Records the boxes shown until the object goes.
class BoxRecord {
  public:
    BoxRecord() {
        SetMessageBoxForTesting([this](HWND, LPCSTR text, LPCSTR caption, UINT) {
            boxes_.push_back(std::string(caption) + "|" + text);
            return IDOK;
        });
    }
    ~BoxRecord() {
        SetMessageBoxForTesting([](HWND, LPCSTR, LPCSTR, UINT) { return IDOK; });
    }
    BoxRecord(const BoxRecord&) = delete;
    BoxRecord& operator=(const BoxRecord&) = delete;

    const std::vector<std::string>& Boxes() const { return boxes_; }
    // True once count boxes were shown, for a bounded time.
    bool WaitFor(std::size_t count) const {
        return QTest::qWaitFor([this, count] { return boxes_.size() >= count; });
    }

  private:
    std::vector<std::string> boxes_;
};

// A stand-in opener that ends with the exit status the test writes to a
// file, once the test writes it: the box that tells its failure comes only
// after it ended, while ShellExecuteA returned long before.
TEST_F(RealOpener, AnOpenerThatEndsWithoutOpeningIsToldInTheBoxOnceItEnds) {
    const std::string status = tools_.PathOf("status");
    const auto script = tools_.Write("xdg-open",
                                     "#!/bin/sh\n"
                                     "i=0\n"
                                     "while [ ! -e '" +
                                         status +
                                         "' ] && [ $i -lt 1200 ]; do\n"
                                         "  sleep 0.05; i=$((i + 1))\n"
                                         "done\n"
                                         "exit \"$(cat '" +
                                         status + "')\"\n");
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    struct Case {
        const char* exitStatus;
        const char* reason;  // null: the file was opened, no box
    };
    const Case cases[] = {
        {"0", nullptr},
        {"2", "ﾌｧｲﾙが見つかりません。名前を確認してから、もう一度実行してください。"},
        {"0", nullptr},
        {"3", "この種類のﾌｧｲﾙを開くｱﾌﾟﾘｹｰｼｮﾝが関連付けられていません。"},
        {"4", "ﾌｧｲﾙを開くｱﾌﾟﾘｹｰｼｮﾝを起動できません。"},
    };
    const BoxRecord record;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitStatus);
        EXPECT_GT(ShellExecuteA(nullptr, "open", "/a b.jpg", nullptr, ".", SW_SHOWNORMAL), 32);
        QCoreApplication::processEvents();
        EXPECT_EQ(record.Boxes(), expected);  // the opener has not ended yet
        ASSERT_EQ(
            rename(tools_.Write("status.part", std::string(c.exitStatus)).c_str(), status.c_str()),
            0);
        if (c.reason != nullptr) {
            expected.push_back(std::string("a b.jpg|/a b.jpg\n\n") + c.reason);
            EXPECT_TRUE(record.WaitFor(expected.size()));
        }
        EXPECT_TRUE(OpenerReaped());
        EXPECT_EQ(unlink(status.c_str()), 0);
    }
    // A box that an opened file had wrongly shown would stand among these.
    EXPECT_EQ(record.Boxes(), expected);
}

// The real opener, on this desktop that registers nothing and with no web
// browser to fall back on, knows no way to open a picture: the box says so.
TEST(DesktopOpener, TheRealOpenerWithNoWayToOpenTheFileIsToldInTheBox) {
    for (const char* other : {"xdg-open", "run-mailcap", "mimeopen"}) {
        const bool wanted = std::string(other) == "xdg-open";
        if (ProgramSearch::OnPath(other).has_value() != wanted) {
            GTEST_SKIP() << (wanted ? "no " : "") << other << " on PATH";
        }
    }
    const TempFolder folder;
    const std::string path = folder.Write("a.gif", "GIF89a");
    setenv("BROWSER", "no-such-browser", 1);
    const BoxRecord record;
    EXPECT_GT(ShellExecuteA(nullptr, "open", path.c_str(), nullptr, ".", SW_SHOWNORMAL), 32);
    EXPECT_TRUE(record.WaitFor(1));
    EXPECT_TRUE(OpenerReaped());
    unsetenv("BROWSER");
    EXPECT_EQ(record.Boxes(),
              std::vector<std::string>{
                  "a.gif|" + path + "\n\nこの種類のﾌｧｲﾙを開くｱﾌﾟﾘｹｰｼｮﾝが関連付けられていません。"});
}

TEST_F(RealOpener, FailsWhenTheDirectoryIsMissing) {
    const auto missing = scanned_.PathOf("missing");
    EXPECT_LE(ShellExecuteA(nullptr, "open", "/a.jpg", nullptr, missing.c_str(), 1), 32);
    EXPECT_TRUE(NoChildLeft());
}

TEST(ShellExecuteSeam, ReplacesTheWholeCallUntilCleared) {
    std::vector<std::string> calls;
    SetShellExecuteForTesting([&](HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                                  LPCSTR directory, int show) -> HINSTANCE {
        calls.push_back(std::string(verb) + "|" + file + "|" + directory + "|" +
                        std::to_string(show) + (owner || parameters ? "|extra" : ""));
        return 33;
    });
    EXPECT_EQ(ShellExecuteA(nullptr, "open", "/a b.jpg", nullptr, ".", SW_SHOWNORMAL), 33);
    SetShellExecuteForTesting({});
    EXPECT_EQ(calls, std::vector<std::string>{"open|/a b.jpg|.|1"});

    const TempFolder empty;
    const std::string path = std::getenv("PATH");
    setenv("PATH", empty.Path().c_str(), 1);
    EXPECT_LE(ShellExecuteA(nullptr, "open", "/a.jpg", nullptr, ".", SW_SHOWNORMAL), 32);
    setenv("PATH", path.c_str(), 1);
}

}  // namespace
