/*
 * Checks how WinHelpA and HelpViewer::ShowContents find the help file and hand it to the shell
 * opener. The fixture replaces ShellExecute with a recorder and gives each test its own working
 * directory and a separate folder that stands for the program's own. A file found in the working
 * directory is opened before one beside the program, and a folder with the file's name is passed
 * over. A missing file shows one modeless note that deletes itself when closed. The WinHelp seam,
 * while set, replaces the whole call.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "win32/Help.h"
#include "win32/HelpFileSearch.h"
#include "win32/HelpViewer.h"
#include "win32/Shell.h"

namespace {

// Records what the help viewer hands to the opener, in a fresh empty working
// directory, with a fresh folder standing for the program's own.
class HelpViewerTest : public testing::Test {
  protected:
    void SetUp() override {
        // Each call is recorded as "verb|file|directory|show", and 42 is returned, which is above
        // 32, the value ShellExecute callers read as success.
        SetShellExecuteForTesting([this](HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR directory,
                                         int show) -> HINSTANCE {
            opened_.push_back(std::string(verb) + "|" + file + "|" + directory + "|" +
                              std::to_string(show));
            return 42;
        });
    }
    void TearDown() override {
        // The real opener comes back, and every note still open is closed. Its deferred deletion
        // is then carried out, so a note left by one test is never counted by Notes() in the next.
        SetShellExecuteForTesting({});
        for (auto* widget : QApplication::topLevelWidgets()) {
            widget->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static std::vector<QMessageBox*> Notes() {
        std::vector<QMessageBox*> notes;
        for (auto* widget : QApplication::topLevelWidgets()) {
            // Only visible message boxes count, so a note that is closed but not yet deleted is
            // left out.
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                notes.push_back(box);
            }
        }
        return notes;
    }

    const TempFolder scanned_;
    // Members are built in the order they are declared, so the working directory is entered after
    // scanned_ exists. It is left again before scanned_ is removed, because destruction runs in
    // reverse order.
    const WorkingDirectory inside_{scanned_.Path()};
    const TempFolder program_;
    std::vector<std::string> opened_;
};

TEST_F(HelpViewerTest, OpensTheHelpFileOfTheWorkingDirectory) {
    scanned_.Write("Mrlv.hlp", "<!DOCTYPE html>");
    EXPECT_EQ(WinHelpA(nullptr, "Mrlv.hlp", HELP_CONTENTS, 0), 1);
    // A second call opens the file again: the file is looked up and opened afresh at each call.
    EXPECT_EQ(WinHelpA(nullptr, "Mrlv.hlp", HELP_CONTENTS, 0), 1);
    const auto expected = "open|" + scanned_.PathOf("Mrlv.hlp") + "|.|1";
    EXPECT_EQ(opened_, (std::vector<std::string>{expected, expected}));
    EXPECT_TRUE(Notes().empty());
}

// Where the help file lies, given as the files made in the working directory
// and beside the program, and which one opens.
struct HelpPlace {
    const char* label;
    // A folder must be listed before any name inside it, since each entry is made in the order
    // given.
    std::vector<std::string> workingDirectory;  // a name ending in "/" is a folder
    std::vector<std::string> besideProgram;
    std::string opens;  // "scanned/..." or "program/..."
};

void PrintTo(const HelpPlace& place, std::ostream* out) {
    *out << place.label;
}

class HelpPlaces : public HelpViewerTest, public testing::WithParamInterface<HelpPlace> {
  protected:
    static void Make(const TempFolder& folder, const std::vector<std::string>& names) {
        for (const auto& name : names) {
            if (name.ends_with('/')) {
                // ASSERT inside this void helper only leaves the helper; the test body goes on
                // after it.
                ASSERT_EQ(mkdir(folder.PathOf(name).c_str(), 0700), 0);
            } else {
                folder.Write(name, "<!DOCTYPE html>");
            }
        }
    }
};

TEST_P(HelpPlaces, LooksInTheWorkingDirectoryThenBesideTheProgram) {
    Make(scanned_, GetParam().workingDirectory);
    Make(program_, GetParam().besideProgram);
    // The two folders searched beside the program: the program's own folder, then share/morelle
    // inside it.
    const std::vector<std::string> folders{program_.Path(), program_.PathOf("share/morelle")};

    EXPECT_EQ(HelpViewer::ShowContents("Mrlv.hlp", folders), 1);

    const auto& opens = GetParam().opens;
    const auto& where = opens.starts_with("scanned/") ? scanned_ : program_;
    // Drops the prefix up to the first "/": "program/share/morelle/Mrlv.hlp" becomes
    // share/morelle/Mrlv.hlp inside program_.
    const auto expected = where.PathOf(opens.substr(opens.find('/') + 1));
    EXPECT_EQ(opened_, std::vector<std::string>{"open|" + expected + "|.|1"});
}

INSTANTIATE_TEST_SUITE_P(
    Places, HelpPlaces,
    testing::Values(
        HelpPlace{"OnlyBesideTheProgram", {}, {"Mrlv.hlp"}, "program/Mrlv.hlp"},
        HelpPlace{"WorkingDirectoryFirst", {"Mrlv.hlp"}, {"Mrlv.hlp"}, "scanned/Mrlv.hlp"},
        HelpPlace{"FolderOfThatNameIsPassedOver", {"Mrlv.hlp/"}, {"Mrlv.hlp"}, "program/Mrlv.hlp"},
        HelpPlace{"InstalledData",
                  {},
                  {"share/", "share/morelle/", "share/morelle/Mrlv.hlp"},
                  "program/share/morelle/Mrlv.hlp"}),
    [](const testing::TestParamInfo<HelpPlace>& info) { return info.param.label; });

TEST_F(HelpViewerTest, SaysInItsOwnNoteThatTheFileIsMissingWithoutHoldingUpTheProgram) {
    // Two failed calls still leave just one visible note.
    EXPECT_EQ(HelpViewer::ShowContents("Mrlv.hlp", {program_.Path()}), 0);
    EXPECT_EQ(HelpViewer::ShowContents("Mrlv.hlp", {program_.Path()}), 0);

    EXPECT_TRUE(opened_.empty());
    const auto notes = Notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->text(), QStringLiteral("ヘルプファイル Mrlv.hlp が見つかりません"));
    // No parent and no active modal widget mean the note does not block the program;
    // WA_DeleteOnClose frees it when it is closed.
    EXPECT_EQ(notes[0]->parentWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(notes[0]->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(HelpViewerTest, DoesNothingForOtherCommands) {
    scanned_.Write("Mrlv.hlp", "<!DOCTYPE html>");
    // Any command other than HELP_CONTENTS, or a null file name, returns 0 and does nothing.
    EXPECT_EQ(WinHelpA(nullptr, "Mrlv.hlp", 2, 0), 0);
    EXPECT_EQ(WinHelpA(nullptr, nullptr, HELP_CONTENTS, 0), 0);
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(Notes().empty());
}

TEST_F(HelpViewerTest, SeamReplacesTheWholeCallUntilCleared) {
    std::vector<std::string> asked;
    SetWinHelpForTesting([&](HWND, LPCSTR file, UINT command, ULONG_PTR data) {
        asked.push_back(std::string(file) + "|" + std::to_string(command) + "|" +
                        std::to_string(data));
        return 1;
    });
    EXPECT_EQ(WinHelpA(nullptr, "Mrlv.hlp", HELP_CONTENTS, 0), 1);
    SetWinHelpForTesting({});
    // HELP_CONTENTS is recorded as 3; the seam answered the call instead of the viewer, so nothing
    // was opened.
    EXPECT_EQ(asked, std::vector<std::string>{"Mrlv.hlp|3|0"});
    EXPECT_TRUE(opened_.empty());

    scanned_.Write("Mrlv.hlp", "<!DOCTYPE html>");
    // Once the seam is cleared, the real viewer runs again and opens the file just written.
    EXPECT_EQ(WinHelpA(nullptr, "Mrlv.hlp", HELP_CONTENTS, 0), 1);
    EXPECT_EQ(opened_.size(), 1u);
}

TEST(HelpFileSearch, LooksBesideTheRunningProgram) {
    const auto folders = HelpFileSearch::ProgramFolders();
    // The first folder is the application's folder, in the local file-name encoding, as a byte
    // string.
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
}

TEST(HelpFileSearch, TheBuildPlacesTheHelpPageBesideTheWindowProgram) {
    const TempFolder empty;
    const WorkingDirectory inside(empty.Path());
    // The working directory is empty, so the page can only be found in the folder the build passes
    // as MORELLE_PROGRAM_FOLDER.
    const auto found = HelpFileSearch::Find("Mrlv.hlp", {MORELLE_PROGRAM_FOLDER});
    ASSERT_TRUE(found);
    std::ifstream file(*found, std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(file), {}};
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
}

}  // namespace
