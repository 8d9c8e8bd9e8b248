/*
 * Carries out the shared fixture. SetUp saves the working directory, moves into the temporary
 * root, and replaces the message box, opener and help calls with lambdas that append their
 * arguments to boxes_, opens_ and helps_; TearDown deletes the window, then restores each
 * replacement and the directory. The input helpers send real mouse and key events at computed
 * points, so the widgets' own handlers run, and the readers pull texts back out of the lists.
 */
#include "tests/window/MainWindowFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QScrollBar>
#include <climits>
#include <sstream>

#include "helpviewer/Help.h"
#include "opener/Shell.h"
#include "tests/support/NamesIn.h"
#include "win32/MessageBox.h"
#include "win32/Volumes.h"
#include "win32/WorkingDirectory.h"

void MainWindowTest::SetUp() {
    // Saved before the change of directory so TearDown can return to it; the ASSERT ends the test
    // if the root cannot be entered.
    startFolder_ = WorkingDirectory();
    ASSERT_NE(SetCurrentDirectoryA(Root().c_str()), 0);
    SetMessageBoxForTesting([this](HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
        boxes_.push_back({owner, text, caption, type});
        // Every box answers IDOK, so code that branches on the answer takes the OK path.
        return IDOK;
    });
    SetShellExecuteForTesting([this](HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                                     LPCSTR directory, int show) {
        // Only whether parameters were passed is kept, not their text.
        opens_.push_back({owner, verb, file, parameters != nullptr, directory, show});
        return HINSTANCE{42};
    });
    SetWinHelpForTesting([this](HWND owner, LPCSTR file, UINT command, ULONG_PTR data) {
        helps_.push_back({owner, file, command, data});
        return 1;
    });
    // Set before the window is built; the help calls are expected to name this file.
    Application->setHelpFile("Mrlv.hlp");
    // ListedCount is shared by all tests, so each one starts it at zero.
    ListedCount = 0;
    if (OpensWindowInSetUp()) {
        OpenWindow();
    }
}

void MainWindowTest::OpenWindow() {
    Application->CreateForm(Form1);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
}

void MainWindowTest::ReopenWindow() {
    // The old window goes first; the new one fills its lists from the folder as it is now.
    delete Form1;
    OpenWindow();
}

void MainWindowTest::TearDown() {
    delete Form1;
    // Nulled so that nothing later deletes the same window twice.
    Form1 = nullptr;
    SetMessageBoxForTesting({});
    SetShellExecuteForTesting({});
    SetWinHelpForTesting({});
    SetVolumesForTesting(std::nullopt);
    SetCurrentDirectoryA(startFolder_.c_str());
}

std::string MainWindowTest::MakeFolder(const std::string& name) const {
    const std::string path = PathOf(name);
    EXPECT_EQ(mkdir(path.c_str(), 0755), 0) << path;
    return path;
}

void MainWindowTest::WriteFile(const std::string& name, const Bytes& content) const {
    root_.Write(name, content);
}

void MainWindowTest::WriteFile(const std::string& name, const std::string& content) const {
    root_.Write(name, content);
}

std::string MainWindowTest::WorkingDirectory() {
    char buffer[PATH_MAX];
    // An empty string stands for a failed getcwd, for instance a path longer than PATH_MAX.
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

void MainWindowTest::Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

QListWidgetItem* MainWindowTest::FolderEntry(const std::string& shownName) const {
    const auto found =
        Form1->DirectoryListBox1->findItems(QString::fromStdString(shownName), Qt::MatchExactly);
    // An exact match on the shown text; if several entries match, the last one is used.
    return found.isEmpty() ? nullptr : found.back();
}

void MainWindowTest::DoubleClickFolderEntry(const std::string& shownName) {
    QListWidgetItem* entry = FolderEntry(shownName);
    ASSERT_NE(entry, nullptr) << shownName;
    TDirectoryListBox* list = Form1->DirectoryListBox1;
    // Scrolling first puts the entry's rectangle inside the viewport; the single click makes it
    // current before the double click, as a user's first click would.
    list->scrollToItem(entry);
    const QPoint at = list->visualItemRect(entry).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void MainWindowTest::PressEnterOnFolderEntry(const std::string& shownName) {
    QListWidgetItem* entry = FolderEntry(shownName);
    ASSERT_NE(entry, nullptr) << shownName;
    TDirectoryListBox* list = Form1->DirectoryListBox1;
    list->scrollToItem(entry);
    // The click makes the entry current, then Return goes to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(entry).center());
    QTest::keyClick(list, Qt::Key_Return);
}

void MainWindowTest::ClickHeading(int column) {
    QHeaderView* header = Form1->ListView1->header();
    // The centre of the section in the header's viewport coordinates.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void MainWindowTest::ClickRow(int row) {
    TListView* list = Form1->ListView1;
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    const QRect cell = list->visualRect(index);
    // Five pixels inside column 0's left edge, at the row's vertical middle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() + 5, cell.center().y()));
}

void MainWindowTest::DoubleClickRow(int row) {
    TListView* list = Form1->ListView1;
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    const QRect cell = list->visualRect(index);
    const QPoint at(cell.left() + 5, cell.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void MainWindowTest::DoubleClickBelowRows() {
    TListView* list = Form1->ListView1;
    const QPoint at(10, list->viewport()->height() - 3);
    // Three pixels above the viewport's bottom; the ASSERT holds only while the rows do not fill
    // the viewport.
    ASSERT_FALSE(list->indexAt(at).isValid());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

std::vector<std::string> MainWindowTest::Captions() const {
    return ColumnTexts(0);
}

std::vector<std::string> MainWindowTest::ColumnTexts(int column) const {
    std::vector<std::string> texts;
    TListItems* items = Form1->ListView1->Items();
    for (int row = 0; row < items->Count(); ++row) {
        texts.emplace_back(items->Item(row)->ColumnText(column));
    }
    return texts;
}

QScrollArea* MainWindowTest::ClientArea() {
    // The central widget is the scroll area that holds the controls.
    return static_cast<QScrollArea*>(Form1->centralWidget());
}

QPoint MainWindowTest::FormScroll() {
    return {ClientArea()->horizontalScrollBar()->value(),
            ClientArea()->verticalScrollBar()->value()};
}

std::vector<std::string> MainWindowTest::FileListNames() const {
    std::vector<std::string> names;
    for (int row = 0; row < Form1->FileListBox1->count(); ++row) {
        names.push_back(Form1->FileListBox1->item(row)->text().toStdString());
    }
    return names;
}

std::vector<std::string> MainWindowTest::FileNamesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::istringstream names(NamesIn(folder));
    // NamesIn gives one name per line; names starting with a dot, names that stat cannot read and
    // anything but regular files are left out, and the order is kept as given.
    for (std::string name; std::getline(names, name);) {
        struct stat status {};
        if (!name.starts_with('.') && stat((folder + "/" + name).c_str(), &status) == 0 &&
            S_ISREG(status.st_mode)) {
            files.push_back(name);
        }
    }
    return files;
}

void MainWindowTest::WhenABoxShows(QTimer& poll, std::function<void(QMessageBox&)> act) {
    poll.setInterval(10);
    // poll is captured by reference, so the caller's timer must outlive the box; every 10 ms the
    // active modal widget is checked.
    QObject::connect(&poll, &QTimer::timeout, [&poll, act = std::move(act)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        // Stopped before act runs, so an event loop that act itself drives cannot fire the poll a
        // second time.
        poll.stop();
        act(*box);
    });
    poll.start();
}

void MainWindowTest::AddRow(const std::string& caption, const std::vector<std::string>& subItems) {
    TListItem* item = Form1->ListView1->Items()->Add();
    item->setCaption(caption);
    for (const std::string& text : subItems) {
        // Sub-items fill columns 1 onward in the order given.
        item->SubItems()->Add(text);
    }
}
