#pragma once

#include <cstdint>

#include "probe/ScanContext.h"
#include "src/ScannedFolder.h"
#include "vcl/Vcl.h"

// The main window: the three folder panes, Start and Exit, the result list
// and the Help menu. Its layout is stored in Unit1.form.
class TForm1 : public TForm {
  public:
    TDriveComboBox* DriveComboBox1;
    TFileListBox* FileListBox1;
    TDirectoryListBox* DirectoryListBox1;
    TButton* Start;
    TButton* Exit;
    TMainMenu* MainMenu1;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TMenuItem* Help1;
    TMenuItem* Contents1;
    TMenuItem* About1;
    TListView* ListView1;

    void DriveComboBox1Change(TObject* Sender);
    void DirectoryListBox1Change(TObject* Sender);
    void ExitClick(TObject* Sender);
    void About1Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void StartClick(TObject* Sender);
    void ListView1ColumnClick(TObject* Sender, TListColumn* Column);
    void ListView1DblClick(TObject* Sender);
    void Contents1Click(TObject* Sender);

    TForm1();

    // What Start's scans make their calls with and follow: the context made
    // by default, unless a test hands the window one of its own.
    void SetScanContext(const ScanContext& context) { scanContext_ = context; }

  private:
    THandlerTable Handlers();

    ScannedFolder scanned_;
    ScanContext scanContext_;
};

extern TForm1* Form1;
// The direction of the next column sort: 1 ascending, anything else
// descending. 1 once the window exists; flipped by every column click.
extern std::int32_t SortAscending;
// The number of rows the last scan added.
extern std::int32_t ListedCount;

// The order of two rows by the texts of column Data (the caption for 0 or
// less, else subitem Data - 1, a missing subitem being the empty text) as
// CompareColumnTexts orders them, in the direction SortAscending holds.
int CompareRows(TListItem* Item1, TListItem* Item2, std::intptr_t Data);
// Where a row stands in CompareRows' order for column Data, as a key that the
// list's sort takes once per row (KeyOfColumnText, turned over when
// descending).
TListSortKey RowSortKey(const TListItem* Item, std::intptr_t Data);
