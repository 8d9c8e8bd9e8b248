#pragma once

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMessageBox>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "opener/Shell.h"
#include "src/Unit1.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempFolder.h"
#include "win32/MessageBox.h"
#include "win32/WorkingDirectory.h"

// What one call of a replaced system call was given.
struct BoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
struct OpenCall {
    HWND owner;
    std::string verb;
    std::string file;
    bool hasParameters;
    std::string directory;
    int show;
};
struct HelpCall {
    HWND owner;
    std::string file;
    UINT command;
    ULONG_PTR data;
};

// A real main window, made by the application as the program makes it and
// shown on the offscreen screen, over a temporary folder that is the
// working directory; message boxes, the opener and the help viewer are
// recorded instead of shown or run.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window; tests that set up volumes or folders first call it
    // themselves, the others get it from SetUp.
    void OpenWindow();
    virtual bool OpensWindowInSetUp() const { return true; }
    // Builds the window again, for folders made after it was opened.
    void ReopenWindow();

    std::string Root() const { return root_.Path(); }
    std::string PathOf(const std::string& name) const { return root_.PathOf(name); }
    std::string MakeFolder(const std::string& name) const;
    void WriteFile(const std::string& name, const Bytes& content) const;
    void WriteFile(const std::string& name, const std::string& content) const;
    static std::string WorkingDirectory();

    // What a user does.
    void Click(QWidget* widget);
    void DoubleClickFolderEntry(const std::string& shownName);
    void PressEnterOnFolderEntry(const std::string& shownName);
    void ClickHeading(int column);
    void ClickRow(int row);
    void DoubleClickRow(int row);
    void DoubleClickBelowRows();

    // The form's client area, which scrolls its controls, and how far it is
    // scrolled.
    static QScrollArea* ClientArea();
    static QPoint FormScroll();

    // Hands the first modal message box to act once it shows: poll checks
    // for one from the event loop that the box's own exec runs, so the
    // caller then does what brings the box up.
    static void WhenABoxShows(QTimer& poll, std::function<void(QMessageBox&)> act);

    QListWidgetItem* FolderEntry(const std::string& shownName) const;
    std::vector<std::string> Captions() const;
    std::vector<std::string> ColumnTexts(int column) const;
    std::vector<std::string> FileListNames() const;
    // What the file pane is to show for folder, found without it: the
    // regular files, hidden ones (a leading ".") left out, in byte order,
    // which is the pane's order for the lower-case names the tests use.
    static std::vector<std::string> FileNamesIn(const std::string& folder);
    void AddRow(const std::string& caption, const std::vector<std::string>& subItems);

    TempFolder root_;
    std::string startFolder_;
    std::vector<BoxCall> boxes_;
    std::vector<OpenCall> opens_;
    std::vector<HelpCall> helps_;
};
