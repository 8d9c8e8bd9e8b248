#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QTest>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "opener/Shell.h"
#include "tests/opener/RecordingViewer.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/NamesIn.h"
#include "tests/support/TempFolder.h"
#include "win32/ErrorCodes.h"
#include "win32/MessageBox.h"

namespace {

struct Box {
    std::string text;
    std::string caption;
    UINT type;
};

// A scanned folder as the working directory, and every message box recorded
// instead of shown.
class DesktopOpen : public testing::Test {
  protected:
    void SetUp() override {
        SetMessageBoxForTesting([this](HWND, LPCSTR text, LPCSTR caption, UINT type) {
            boxes_.push_back({text, caption, type});
            return IDOK;
        });
    }
    void TearDown() override { SetMessageBoxForTesting({}); }

    HINSTANCE Open(const std::string& path) {
        return ShellExecuteA(nullptr, "open", path.c_str(), nullptr, ".", SW_SHOWNORMAL);
    }

    const TempFolder scanned_;
    const WorkingDirectory inside_{scanned_.Path()};
    std::vector<Box> boxes_;
};

// True when this process has no child at all, running or unreaped.
bool NoChildLeft() {
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

struct NamedFile {
    const char* label;
    std::string name;
    Bytes content;
};

void PrintTo(const NamedFile& file, std::ostream* out) {
    *out << file.label;
}

class OpensByRegistration : public DesktopOpen, public testing::WithParamInterface<NamedFile> {};

// The registered viewer gets the file's exact path as its one argument,
// whatever the bytes of the name, and nothing else runs or is written.
TEST_P(OpensByRegistration, TheViewerGetsExactlyThePathBytes) {
    const auto& file = GetParam();
    const auto path = scanned_.Write(file.name, file.content);

    EXPECT_GT(Open(path), SHELL_MAX_ERROR);

    const auto record = RecordingViewer::TakeRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, std::vector<std::string>{path});
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(NamesIn(scanned_.Path()), file.name + "\n");
    EXPECT_TRUE(QTest::qWaitFor(NoChildLeft));
}

INSTANTIATE_TEST_SUITE_P(
    Names, OpensByRegistration,
    testing::Values(NamedFile{"Utf8", "写真.gif", Gif("GIF89a", 1, 1)},
                    NamedFile{"ShiftJis", "\xb1\xd9\xca\xde\xd1.gif",
                              Gif("GIF89a", 1, 1)},  // ｱﾙﾊﾞﾑ.gif
                    NamedFile{"NoEncoding", "\xff\xfe\x80\xc3.bmp", Bitmap(40, 1, 1)},
                    NamedFile{"Jpeg", "photo.jpg", Jpeg::Small(1, 1)},
                    NamedFile{"OptionAndCommand", "-n $(touch x);`touch y`.jpg", Jpeg::Small(1, 1)},
                    NamedFile{"NewlineAndQuotes", "a\n'b\" %f.gif", Gif("GIF87a", 1, 1)},
                    NamedFile{"TypeFromContentAlone", "picture", Gif("GIF89a", 1, 1)}),
    [](const testing::TestParamInfo<NamedFile>& test) { return test.param.label; });

struct Unopenable {
    const char* label;
    std::string name;
    HINSTANCE reason;
    const char* message;
};

void PrintTo(const Unopenable& file, std::ostream* out) {
    *out << file.label;
}

class TellsWhy : public DesktopOpen, public testing::WithParamInterface<Unopenable> {};

// A file that cannot be opened gets one box naming it, as the window shows
// names, with the reason; nothing runs.
TEST_P(TellsWhy, OneBoxNamesTheFileAndTheReason) {
    const auto& file = GetParam();
    scanned_.Write("notes.txt", "plain text\n");
    scanned_.Fifo("pipe.gif");
    scanned_.Write("picture.png", "\x89PNG\r\n\x1a\n");
    const auto planted = scanned_.Write(RecordingViewer::kMissingProgram, "#!/bin/sh\ntouch ran\n");
    chmod(planted.c_str(), 0755);
    const std::string path = std::getenv("PATH");
    setenv("PATH", (".:" + path).c_str(), 1);

    const auto result = Open(scanned_.PathOf(file.name));
    setenv("PATH", path.c_str(), 1);

    EXPECT_EQ(result, file.reason);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, scanned_.Path() + "/" + file.message);
    EXPECT_EQ(boxes_[0].type, MB_ICONERROR);
    EXPECT_FALSE(RecordingViewer::Ran());
    EXPECT_FALSE(std::ifstream(scanned_.PathOf("ran")).is_open());
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, TellsWhy,
    testing::Values(
        Unopenable{
            "Gone", "\xb1\xd9\xca\xde\xd1.gif", ERROR_FILE_NOT_FOUND,
            "ｱﾙﾊﾞﾑ.gif\n\nﾌｧｲﾙが見つかりません。名前を確認してから、もう一度実行してください。"},
        Unopenable{
            "Fifo", "pipe.gif", ERROR_FILE_NOT_FOUND,
            "pipe.gif\n\nﾌｧｲﾙが見つかりません。名前を確認してから、もう一度実行してください。"},
        Unopenable{"NoApplicationForTheType", "notes.txt", SE_ERR_NOASSOC,
                   "notes.txt\n\nこの種類のﾌｧｲﾙを開くｱﾌﾟﾘｹｰｼｮﾝが関連付けられていません。"},
        Unopenable{"ProgramOnlyInTheWorkingDirectory", "picture.png", SE_ERR_ASSOCINCOMPLETE,
                   "picture.png\n\nﾌｧｲﾙを開くｱﾌﾟﾘｹｰｼｮﾝを起動できません。"}),
    [](const testing::TestParamInfo<Unopenable>& test) { return test.param.label; });

// Programs named like the viewer, or like the session bus's launcher (which
// a desktop library may start when there is no session bus yet), planted in
// relative PATH entries never run: the viewer comes from its absolute folder.
TEST_F(DesktopOpen, ProgramsPlantedInRelativePathEntriesNeverRun) {
    scanned_.Folder("sub");
    for (const auto* folder : {".", "sub"}) {
        for (const auto* name : {"morelle-test-viewer", "dbus-launch"}) {
            const auto planted =
                scanned_.Write(std::string(folder) + "/" + name,
                               "#!/bin/sh\ntouch '" + scanned_.PathOf("ran") + "'\n");
            chmod(planted.c_str(), 0755);
        }
    }
    const auto file = scanned_.Write("a.gif", Gif("GIF89a", 1, 1));
    const std::string path = std::getenv("PATH");
    setenv("PATH", ("::.:sub:./sub:" + path).c_str(), 1);
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string previousBus = bus != nullptr ? bus : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    const char* display = std::getenv("DISPLAY");
    const std::string previousDisplay = display != nullptr ? display : "";
    setenv("DISPLAY", ":98", 1);

    const auto result = Open(file);
    setenv("PATH", path.c_str(), 1);
    if (bus != nullptr) {
        setenv("DBUS_SESSION_BUS_ADDRESS", previousBus.c_str(), 1);
    }
    if (display != nullptr) {
        setenv("DISPLAY", previousDisplay.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }

    EXPECT_GT(result, SHELL_MAX_ERROR);
    const auto record = RecordingViewer::TakeRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, std::vector<std::string>{file});
    EXPECT_FALSE(std::ifstream(scanned_.PathOf("ran")).is_open());
}

// The caption is the file's name without its folder, and the text names the
// path, each name shown as the window shows it, on its own: a UTF-8 folder,
// a Shift-JIS name, a name valid in no encoding.
TEST_F(DesktopOpen, TheBoxShowsEachNameAsTheWindowShowsIt) {
    const auto folder = scanned_.Folder("写真");
    Open(folder + "/\xb1\xd9\xca\xde\xd1.gif");
    Open(folder + "/\xff\x41.jpg");
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].caption, "ｱﾙﾊﾞﾑ.gif");
    EXPECT_EQ(boxes_[0].text.substr(0, boxes_[0].text.find('\n')), folder + "/ｱﾙﾊﾞﾑ.gif");
    EXPECT_EQ(boxes_[1].caption, "ÿA.jpg");
    EXPECT_EQ(boxes_[1].text.substr(0, boxes_[1].text.find('\n')), folder + "/ÿA.jpg");
}

}  // namespace
