#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <ostream>
#include <string>
#include <vector>

#include "helpviewer/Help.h"
#include "helpviewer/HelpFileSearch.h"
#include "helpviewer/HelpViewer.h"
#include "opener/Shell.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

namespace {

std::string Page(const std::string& title, const std::string& body = "") {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body>" + body + "</body></html>";
}

// A fresh empty working directory, a fresh folder standing for the
// program's own, and an owner window with the main window's font families.
// Whatever would be handed to the desktop opener is recorded: nothing should.
class HelpViewerTest : public testing::Test {
  protected:
    void SetUp() override {
        SetShellExecuteForTesting([this](HWND, LPCSTR, LPCSTR file, LPCSTR, LPCSTR, int) {
            opened_.emplace_back(file);
            return HINSTANCE{42};
        });
        QFont font = owner_.font();
        font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
        owner_.setFont(font);
    }
    void TearDown() override {
        SetShellExecuteForTesting({});
        EXPECT_TRUE(opened_.empty());
        for (auto* widget : QApplication::topLevelWidgets()) {
            widget->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    BOOL Contents(const std::vector<std::string>& folders) {
        return HelpViewer::ShowContents(&owner_, "Mrlv.hlp", folders);
    }

    template <typename Window>
    static std::vector<Window*> Shown() {
        std::vector<Window*> shown;
        for (auto* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) {
                shown.push_back(window);
            }
        }
        return shown;
    }

    // The page of the one help window that shows, or null.
    static QTextBrowser* HelpWindow() {
        const auto shown = Shown<QWidget>();
        std::vector<QTextBrowser*> pages;
        for (QWidget* window : shown) {
            if (auto* page = window->findChild<QTextBrowser*>()) {
                pages.push_back(page);
            }
        }
        return pages.size() == 1 ? pages.front() : nullptr;
    }

    const TempFolder scanned_;
    const WorkingDirectory inside_{scanned_.Path()};
    const TempFolder program_;
    QWidget owner_;
    std::vector<std::string> opened_;
};

TEST_F(HelpViewerTest, ShowsThePageInOneWindowOfItsOwnTitledFromThePageAndRaisesItAgain) {
    program_.Write("Mrlv.hlp", Page("Morelle ヘルプ 目次", "<p>目次</p>"));
    owner_.show();

    EXPECT_EQ(Contents({program_.Path()}), 1);
    QTextBrowser* window = HelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->window()->windowTitle(), QStringLiteral("Morelle ヘルプ 目次"));
    EXPECT_EQ(window->window()->parentWidget(), nullptr);
    EXPECT_FALSE(window->window()->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window->toPlainText(), QStringLiteral("目次"));

    owner_.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner_; }));
    EXPECT_EQ(Contents({program_.Path()}), 1);
    EXPECT_EQ(HelpWindow(), window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window->window(); }));
}

TEST_F(HelpViewerTest, TitlesAPageWithoutATitleWithTheFileName) {
    program_.Write("Mrlv.hlp", "<p>text</p>");
    EXPECT_EQ(Contents({program_.Path()}), 1);
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_EQ(HelpWindow()->window()->windowTitle(), QStringLiteral("Mrlv.hlp"));
}

// The build's own help page: its table of contents leads to its sections.
TEST_F(HelpViewerTest, FollowsALinkWithinTheProgramsOwnPage) {
    EXPECT_EQ(Contents({MORELLE_PROGRAM_FOLDER}), 1);
    QTextBrowser* window = HelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->window()->windowTitle(), QStringLiteral("Morelle ヘルプ 目次"));
    window->resize(400, 300);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->verticalScrollBar()->value(), 0);

    QTextCursor link = window->document()->find(QStringLiteral("ファイルを開く"));
    ASSERT_FALSE(link.isNull());
    link.setPosition(link.selectionStart() + 1);
    QTest::mouseClick(window->viewport(), Qt::LeftButton, {}, window->cursorRect(link).center());

    EXPECT_TRUE(QTest::qWaitFor([&] { return window->verticalScrollBar()->value() > 0; }));
    const QTextCursor section = window->document()->find(QStringLiteral("5. ファイルを開く"));
    ASSERT_FALSE(section.isNull());
    const QRect shown = window->cursorRect(section);
    EXPECT_GE(shown.top(), 0);
    EXPECT_LT(shown.top(), window->viewport()->height() / 2);
}

// Any other link is left alone: no other page, no browser.
TEST_F(HelpViewerTest, LeavesLinksOutOfThePageAlone) {
    program_.Write("other.html", Page("Other"));
    program_.Write("Mrlv.hlp", Page("Help",
                                    "<p><a href=\"other.html\">other</a> "
                                    "<a href=\"http://example.invalid/\">web</a> "
                                    "<a href=\"file:///etc/hostname\">file</a></p>"));
    EXPECT_EQ(Contents({program_.Path()}), 1);
    QTextBrowser* window = HelpWindow();
    ASSERT_NE(window, nullptr);
    const QString page = window->toHtml();

    for (const auto* text : {"other", "web", "file"}) {
        QTextCursor link = window->document()->find(QString::fromLatin1(text));
        ASSERT_FALSE(link.isNull()) << text;
        link.setPosition(link.selectionStart() + 1);
        QTest::mouseClick(window->viewport(), Qt::LeftButton, {},
                          window->cursorRect(link).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(HelpWindow(), window) << text;
        EXPECT_EQ(window->toHtml(), page) << text;
        EXPECT_EQ(window->window()->windowTitle(), QStringLiteral("Help")) << text;
    }
}

// The page names no font of its own: a family the page cannot know of shows.
TEST_F(HelpViewerTest, SetsJapaneseInTheOwnersFontFamilies) {
    QFont font = owner_.font();
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAGothic")});
    owner_.setFont(font);
    EXPECT_EQ(Contents({MORELLE_PROGRAM_FOLDER}), 1);
    QTextBrowser* window = HelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->font().families(), owner_.font().families());
    window->document()->size();  // lays the whole page out

    int runs = 0;
    for (auto block = window->document()->begin(); block.isValid(); block = block.next()) {
        for (int line = 0; line < block.layout()->lineCount(); ++line) {
            for (const QGlyphRun& run : block.layout()->lineAt(line).glyphRuns()) {
                EXPECT_EQ(run.rawFont().familyName().toStdString(), "IPAGothic")
                    << block.text().toStdString();
                ++runs;
            }
        }
    }
    EXPECT_GT(runs, 0);
}

// What the page may load: regular files beside it, and nothing else.
TEST_F(HelpViewerTest, LoadsOnlyRegularFilesBesideThePage) {
    const TempFolder elsewhere;
    const auto outside = elsewhere.PathOf("outside.png");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(program_.PathOf("beside.png"))));
    ASSERT_TRUE(picture.save(QString::fromStdString(outside)));
    program_.Folder("sub");
    ASSERT_TRUE(picture.save(QString::fromStdString(program_.PathOf("sub/inner.png"))));
    program_.Link(outside, "link.png");
    program_.Fifo("pipe.png");
    program_.Write("Mrlv.hlp", Page("Help", "<img src=\"beside.png\">"));
    EXPECT_EQ(Contents({program_.Path()}), 1);
    QTextDocument* page = HelpWindow()->document();

    // The page's own pictures are held decoded once laid out; a picture
    // refused is an empty one of a single pixel.
    const auto loaded = [page](const QUrl& name) {
        const QVariant held = page->resource(QTextDocument::ImageResource, name);
        return held.value<QImage>().size() == QSize(4, 4) ||
               held.value<QPixmap>().size() == QSize(4, 4);
    };
    EXPECT_TRUE(loaded(QUrl("beside.png")));
    EXPECT_FALSE(loaded(QUrl::fromLocalFile(QString::fromStdString(outside))));
    EXPECT_FALSE(loaded(QUrl(
        "../" + QFileInfo(QString::fromStdString(elsewhere.Path())).fileName() + "/outside.png")));
    EXPECT_FALSE(loaded(QUrl("sub/inner.png")));
    EXPECT_FALSE(loaded(QUrl("link.png")));
    EXPECT_FALSE(loaded(QUrl("pipe.png")));
    EXPECT_FALSE(loaded(QUrl("http://example.invalid/a.png")));
}

// Pictures the document would otherwise open by their names, from the
// working directory or anywhere: a FIFO (an open would wait for a writer
// forever), a device that never ends, a link beside the page, a picture in
// the working directory but not beside the page. Each shows empty, and the
// page shows at once.
TEST_F(HelpViewerTest, PicturesFromAnywhereButBesideThePageShowEmpty) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(scanned_.PathOf("picture.png"))));
    scanned_.Fifo("fifo.png");
    program_.Fifo("pipe.png");
    program_.Link("/dev/zero", "zero.png");
    const char* const names[] = {"fifo.png", "pipe.png", "zero.png", "/dev/zero", "picture.png"};
    std::string body;
    for (const char* name : names) {
        body += std::string("<img src=\"") + name + "\">";
    }
    program_.Write("Mrlv.hlp", Page("Help", body));

    ::alarm(20);  // a picture opened as a path would hold the test here
    EXPECT_EQ(Contents({program_.Path()}), 1);
    ASSERT_NE(HelpWindow(), nullptr);
    QTextDocument* page = HelpWindow()->document();
    page->size();
    HelpWindow()->grab();
    ::alarm(0);
    for (const char* name : names) {
        const QVariant held = page->resource(QTextDocument::ImageResource, QUrl(name));
        EXPECT_EQ(held.value<QImage>().size(), QSize(1, 1)) << name;
    }
}

// Pages the window does not take on: a page larger than the bound, tables
// or elements nested deeper than it, more elements or table cells than it,
// lengths that ask for miles of page, styles past the short list. Each of
// these kept the window busy for seconds to minutes. Pages inside show.
TEST_F(HelpViewerTest, APagePastTheBoundsIsNotShown) {
    const auto repeated = [](const std::string& text, int times) {
        std::string all;
        for (int i = 0; i < times; ++i) {
            all += text;
        }
        return all;
    };
    const struct {
        const char* label;
        std::string page;
        bool shown;
    } cases[] = {
        {"WellInside",
         Page("Help", repeated("<table><tr><td><table><tr><td>cell</td></tr></table></td></tr>"
                               "</table><p>text</p>",
                               200)),
         true},
        {"LargerThanTheBound", Page("Help", "<p>" + std::string(300 << 10, 'x') + "</p>"), false},
        {"TablesNestedDeep",
         Page("Help",
              repeated("<table><tr><td>", 40) + "deep" + repeated("</td></tr></table>", 40)),
         false},
        {"TablesLeftOpen", Page("Help", repeated("<table><tr><td>cell", 10)), false},
        {"ManyElements", Page("Help", repeated("<p>a</p>", 3000)), false},
        {"ColumnsSpannedWide",
         Page("Help", "<table><tr><td colspan=\"100\">x</td></tr>" +
                          repeated("<tr><td>y</td></tr>", 100) + "</table>"),
         false},
        {"MilesOfLineHeight",
         Page("Help", "<style>p { line-height: 100000px }</style>" + repeated("<p>x</p>", 100)),
         false},
        // Every element tried against the rule's ancestors: minutes of work.
        {"NestedDivsUnderADescendantRule",
         Page("Help",
              "<style>q div{}</style>" + repeated("<div>", 1990) + "x" + repeated("</div>", 1990)),
         false},
        {"NestedDivsWithoutStyles",
         Page("Help", repeated("<div>", 1990) + "x" + repeated("</div>", 1990)), false},
        {"NestedDivsWithinTheBoundUnderASimpleRule",
         Page("Help", "<style>div, p.note, #top { margin: 0.5em }</style>" + repeated("<div>", 30) +
                          "x" + repeated("</div>", 30)),
         true},
        {"ParagraphsLeftOpenCloseEachOther", Page("Help", repeated("<p>text", 100)), true},
        // Lines a screen high each: the page's height runs past what the layout can count.
        {"WordsAtAHugeFont",
         Page("Help", "<p style=\"font-size:999pt\">" + repeated("word ", 10000) + "</p>"), false},
        {"WordsAtTheLargestFont",
         Page("Help",
              "<p style='font-size: 36pt; line-height: 2'>" + repeated("word ", 10000) + "</p>"),
         true},
        {"ChildCombinator", Page("Help", "<style>p > b { color: red }</style><p>x</p>"), false},
        {"PropertyNotListed", Page("Help", "<p style=\"position: absolute\">x</p>"), false},
        {"AtRule", Page("Help", "<style>@import url(x.css);</style><p>x</p>"), false},
        {"EscapedNumber", Page("Help", "<p style=\"font-size:&#57;99pt\">x</p>"), false},
        {"TooManySelectors",
         Page("Help", "<style>" + repeated("p.a{}", 40) + "</style><style>" +
                          repeated("p.b{}", 40) + "</style><p>x</p>"),
         false},
    };
    ::alarm(120);  // a page that keeps the window busy for minutes holds the test here
    for (const auto& c : cases) {
        const TempFolder program;
        program.Write("Mrlv.hlp", c.page);
        EXPECT_EQ(HelpViewer::ShowContents(&owner_, "Mrlv.hlp", {program.Path()}), c.shown ? 1 : 0)
            << c.label;
        EXPECT_EQ(HelpWindow() != nullptr, c.shown) << c.label;
        EXPECT_EQ(Shown<QMessageBox>().size(), c.shown ? 0u : 1u) << c.label;
        if (HelpWindow() != nullptr) {
            HelpWindow()->window()->grab();  // lays the page out and draws it
        }
        for (auto* widget : QApplication::topLevelWidgets()) {
            widget->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ::alarm(0);
}

TEST_F(HelpViewerTest, EscapeClosesTheWindow) {
    program_.Write("Mrlv.hlp", Page("Help", "<p>text</p>"));
    EXPECT_EQ(Contents({program_.Path()}), 1);
    QTextBrowser* window = HelpWindow();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(HelpWindow(), nullptr);
}

// Where help files lie, given as the files made in the working directory and
// beside the program, and which one shows (each page is titled with its own
// place).
struct HelpPlace {
    const char* label;
    std::vector<std::string> workingDirectory;  // a name ending in "/" is a folder
    std::vector<std::string> besideProgram;
    std::string shows;  // "program/...", or "" for the missing-file note
};

void PrintTo(const HelpPlace& place, std::ostream* out) {
    *out << place.label;
}

class HelpPlaces : public HelpViewerTest, public testing::WithParamInterface<HelpPlace> {
  protected:
    static void Make(const TempFolder& folder, const std::string& place,
                     const std::vector<std::string>& names) {
        for (const auto& name : names) {
            if (name.ends_with('/')) {
                folder.Folder(name);
            } else {
                folder.Write(name, Page(place + "/" + name));
            }
        }
    }
};

TEST_P(HelpPlaces, LooksBesideTheProgramThenInItsDataFolderAndNeverInTheWorkingDirectory) {
    Make(scanned_, "scanned", GetParam().workingDirectory);
    Make(program_, "program", GetParam().besideProgram);
    const std::vector<std::string> folders{program_.Path(), program_.PathOf("share/morelle")};

    if (GetParam().shows.empty()) {
        EXPECT_EQ(Contents(folders), 0);
        EXPECT_EQ(HelpWindow(), nullptr);
        EXPECT_EQ(Shown<QMessageBox>().size(), 1u);
        return;
    }
    EXPECT_EQ(Contents(folders), 1);
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_EQ(HelpWindow()->window()->windowTitle().toStdString(), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(
    Places, HelpPlaces,
    testing::Values(HelpPlace{"OnlyBesideTheProgram", {}, {"Mrlv.hlp"}, "program/Mrlv.hlp"},
                    HelpPlace{"PlantedInTheWorkingDirectoryIsIgnored",
                              {"Mrlv.hlp"},
                              {"Mrlv.hlp"},
                              "program/Mrlv.hlp"},
                    HelpPlace{"PlantedIsIgnoredForTheInstalledOne",
                              {"Mrlv.hlp"},
                              {"share/", "share/morelle/", "share/morelle/Mrlv.hlp"},
                              "program/share/morelle/Mrlv.hlp"},
                    HelpPlace{
                        "NeverTheWorkingDirectoryWhenTheProgramHasNone", {"Mrlv.hlp"}, {}, ""},
                    HelpPlace{"FolderOfThatNameIsPassedOver", {"Mrlv.hlp"}, {"Mrlv.hlp/"}, ""}),
    [](const testing::TestParamInfo<HelpPlace>& test) { return test.param.label; });

TEST_F(HelpViewerTest, SaysInItsOwnNoteThatTheFileIsMissingWithoutHoldingUpTheProgram) {
    scanned_.Fifo("Mrlv.hlp");
    EXPECT_EQ(Contents({program_.Path()}), 0);
    EXPECT_EQ(Contents({program_.Path()}), 0);

    EXPECT_EQ(HelpWindow(), nullptr);
    const auto notes = Shown<QMessageBox>();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->text(), QStringLiteral("ヘルプファイル Mrlv.hlp が見つかりません"));
    EXPECT_EQ(notes[0]->parentWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(notes[0]->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(HelpViewerTest, DoesNothingForOtherCommands) {
    scanned_.Write("Mrlv.hlp", Page("Help"));
    EXPECT_EQ(WinHelpA(&owner_, "Mrlv.hlp", 2, 0), 0);
    EXPECT_EQ(WinHelpA(&owner_, nullptr, HELP_CONTENTS, 0), 0);
    EXPECT_EQ(HelpWindow(), nullptr);
    EXPECT_TRUE(Shown<QMessageBox>().empty());
}

TEST_F(HelpViewerTest, SeamReplacesTheWholeCallUntilCleared) {
    std::vector<std::string> asked;
    SetWinHelpForTesting([&](HWND, LPCSTR file, UINT command, ULONG_PTR data) {
        asked.push_back(std::string(file) + "|" + std::to_string(command) + "|" +
                        std::to_string(data));
        return 1;
    });
    EXPECT_EQ(WinHelpA(&owner_, "Mrlv.hlp", HELP_CONTENTS, 0), 1);
    SetWinHelpForTesting({});
    EXPECT_EQ(asked, std::vector<std::string>{"Mrlv.hlp|3|0"});
    EXPECT_EQ(HelpWindow(), nullptr);

    // The real call again: a page in the working directory is not the
    // program's own, and the test program has none beside it.
    scanned_.Write("Mrlv.hlp", Page("Help"));
    EXPECT_EQ(WinHelpA(&owner_, "Mrlv.hlp", HELP_CONTENTS, 0), 0);
    EXPECT_EQ(HelpWindow(), nullptr);
    EXPECT_EQ(Shown<QMessageBox>().size(), 1u);
}

TEST(HelpFileSearch, LooksBesideTheRunningProgram) {
    const auto folders = HelpFileSearch::ProgramFolders();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
}

TEST(HelpFileSearch, TheBuildPlacesTheHelpPageBesideTheWindowProgram) {
    const TempFolder empty;
    const WorkingDirectory inside(empty.Path());
    const auto found = HelpFileSearch::Find("Mrlv.hlp", {MORELLE_PROGRAM_FOLDER});
    ASSERT_TRUE(found);
    const std::string page = ContentsOf(*found);
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
}

}  // namespace
