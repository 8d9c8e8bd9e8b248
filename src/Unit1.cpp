#include "src/Unit1.h"

#include <climits>

#include "helpviewer/Help.h"
#include "opener/Shell.h"
#include "opener/ShellMessage.h"
#include "posix/AnswerWait.h"
#include "posix/Folder.h"
#include "probe/RowOrder.h"
#include "probe/Scan.h"
#include "src/ListViewRows.h"
#include "src/ScanButtons.h"
#include "win32/ErrorCodes.h"
#include "win32/MessageBox.h"
#include "win32/WorkingDirectory.h"

TForm1* Form1 = nullptr;
std::int32_t SortAscending = 0;
std::int32_t ListedCount = 0;

TForm1::TForm1() : TForm(QStringLiteral(":/Unit1.form"), Handlers()) {
    DriveComboBox1 = FindComponent<TDriveComboBox>("DriveComboBox1");
    FileListBox1 = FindComponent<TFileListBox>("FileListBox1");
    DirectoryListBox1 = FindComponent<TDirectoryListBox>("DirectoryListBox1");
    Start = FindComponent<TButton>("Start");
    Exit = FindComponent<TButton>("Exit");
    MainMenu1 = FindComponent<TMainMenu>("MainMenu1");
    Label1 = FindComponent<TLabel>("Label1");
    Label2 = FindComponent<TLabel>("Label2");
    Label3 = FindComponent<TLabel>("Label3");
    Label4 = FindComponent<TLabel>("Label4");
    Help1 = FindComponent<TMenuItem>("Help1");
    Contents1 = FindComponent<TMenuItem>("Contents1");
    About1 = FindComponent<TMenuItem>("About1");
    ListView1 = FindComponent<TListView>("ListView1");
    SortAscending = 1;
}

// The handlers by the names the stored layout gives them.
THandlerTable TForm1::Handlers() {
    const auto notify = [this](void (TForm1::*handler)(TObject*)) {
        return TNotifyEvent([this, handler](TObject* sender) { (this->*handler)(sender); });
    };
    return {
        {"DriveComboBox1Change", notify(&TForm1::DriveComboBox1Change)},
        {"DirectoryListBox1Change", notify(&TForm1::DirectoryListBox1Change)},
        {"ExitClick", notify(&TForm1::ExitClick)},
        {"About1Click", notify(&TForm1::About1Click)},
        {"FormCreate", notify(&TForm1::FormCreate)},
        {"StartClick", notify(&TForm1::StartClick)},
        {"ListView1ColumnClick", TLVColumnClickEvent([this](TObject* sender, TListColumn* column) {
             ListView1ColumnClick(sender, column);
         })},
        {"ListView1DblClick", notify(&TForm1::ListView1DblClick)},
        {"Contents1Click", notify(&TForm1::Contents1Click)},
    };
}

void TForm1::DriveComboBox1Change(TObject*) {
    DirectoryListBox1->setDrive(DriveComboBox1->Drive());
}

void TForm1::DirectoryListBox1Change(TObject*) {
    FileListBox1->setDirectory(DirectoryListBox1->Directory());
    DriveComboBox1->setDrive(DirectoryListBox1->Drive());
}

void TForm1::ExitClick(TObject*) {
    Close();
}

void TForm1::About1Click(TObject*) {
    Application->MessageBox("Morelle Ver1.00", "バージョン情報", MB_OK);
}

void TForm1::FormCreate(TObject*) {}

// Lists the working directory into ListView1 and keeps that folder for the
// rows to be opened in. Start and Exit are disabled meanwhile and enabled
// again however the scan ends, also by an error. A folder that cannot be
// read lists nothing and keeps the rows shown, like a folder with nothing to
// list; those rows open nothing from then on.
void TForm1::StartClick(TObject*) {
    const ScanButtons disabled(*Start, *Exit);
    const TWaitCursor wait;
    ListViewRows rows(*ListView1->Items());
    scanned_ = ScannedFolder(Folder::Enter("."), WorkingDirectoryPath());
    ScanFolder(scanned_.Held(), rows, ListedCount, scanContext_);
}

void TForm1::ListView1ColumnClick(TObject*, TListColumn* Column) {
    ListView1->CustomSort(CompareRows, Column->Index(), RowSortKey);
    SortAscending = SortAscending == 1 ? 0 : 1;
}

namespace {

int SortedColumn(std::intptr_t Data) {
    return Data <= 0 ? 0 : static_cast<int>(Data);
}

}  // namespace

int CompareRows(TListItem* Item1, TListItem* Item2, std::intptr_t Data) {
    const int column = SortedColumn(Data);
    const int r = CompareColumnTexts(column, Item1->ColumnText(column), Item2->ColumnText(column));
    return SortAscending == 1 ? r : -r;
}

TListSortKey RowSortKey(const TListItem* Item, std::intptr_t Data) {
    const int column = SortedColumn(Data);
    const ColumnTextKey key = KeyOfColumnText(column, Item->ColumnText(column));
    if (SortAscending == 1) {
        return {key.value, key.next, key.whole};
    }
    return {~key.value, ~key.next, key.whole};
}

// Opens the selected row's file in the folder the scan read it from, by
// that folder's path as it is now, whichever folder the panes show. When
// that folder is gone, the box says the file is not found, by the path it
// had; when its file system does not answer in time, that it did not
// answer. A path longer than the system allows opens nothing.
void TForm1::ListView1DblClick(TObject*) {
    if (ListedCount <= 0) {
        return;
    }
    TListItem* item = ListView1->Selected();
    if (item == nullptr) {
        return;
    }
    const ScannedFolder::FoundPath found = scanned_.PathOf(item->Caption());
    if (found.error != 0) {
        ShellMessage::Show(scanned_.FormerPathOf(item->Caption()), found.error == kCallDidNotAnswer
                                                                       ? SE_ERR_DDETIMEOUT
                                                                       : ERROR_FILE_NOT_FOUND);
        return;
    }
    if (found.path.size() >= PATH_MAX) {
        return;
    }
    ShellExecuteA(nullptr, "open", found.path.c_str(), nullptr, ".", SW_SHOWNORMAL);
}

void TForm1::Contents1Click(TObject*) {
    Application->HelpCommand(HELP_CONTENTS, 0);
}
