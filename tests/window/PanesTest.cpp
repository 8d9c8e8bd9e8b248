/*
 * Checks that the drive box, the folder list, the file list and the process working directory move
 * together as folders and volumes are picked, and that a folder or volume that cannot be entered
 * leaves them all where they were. The fixture builds two volumes from temporary folders and
 * registers them through AddVolumes, a hook that subclasses extend, and SetVolumesForTesting. It
 * then sets the working directory to A and opens the window last. Each test drives the window with
 * clicks and keys and reads boxes_ for every message box shown.
 */
#include <QDir>

#include "tests/window/MainWindowFixture.h"
#include "win32/Volumes.h"

// Two volumes made of temporary folders, A holding the working directory.
class PanesTest : public MainWindowTest {
  protected:
    // Returning false leaves opening the window to the OpenWindow call at the end of SetUp, after
    // the volumes and the working directory exist.
    bool OpensWindowInSetUp() const override { return false; }

    void SetUp() override {
        MainWindowTest::SetUp();
        volumeA_ = MakeFolder("A");
        volumeB_ = MakeFolder("B");
        MakeFolder("A/photos");
        // The .hidden folder lets the tests check that dot-named folders get no entry in the
        // folder list.
        MakeFolder("A/.hidden");
        MakeFolder("B/scans");
        WriteFile("A/photos/one.gif", "x");
        // The .secret.gif file lets the tests check that hidden files stay out of the file list,
        // so photos lists only one.gif.
        WriteFile("A/photos/.secret.gif", "x");
        WriteFile("A/top.bmp", "x");
        WriteFile("B/b.gif", "x");  // each folder's files tell the file pane's folder
        WriteFile("B/scans/scan.gif", "x");
        // A comes first and B second, which is the drive box order that the Down and Up key
        // presses rely on; subclasses may append more volumes through AddVolumes before the list
        // is installed.
        std::vector<Volume> volumes{{volumeA_, "a"}, {volumeB_, "b"}};
        AddVolumes(volumes);
        SetVolumesForTesting(volumes);
        // SetCurrentDirectoryA returns nonzero on success; the window must open on A, so a failure
        // here stops the test.
        ASSERT_NE(SetCurrentDirectoryA(volumeA_.c_str()), 0);
        OpenWindow();
    }

    // The three panes and the working directory name one folder.
    void ExpectOneFolder(const std::string& folder) {
        EXPECT_EQ(WorkingDirectory(), folder);
        EXPECT_EQ(Form1->DirectoryListBox1->Directory(), folder);
        // Compares the file pane with the folder's files on disk, so a file pane that lags behind
        // the folder list fails here.
        EXPECT_EQ(FileListNames(), FileNamesIn(folder));
        // The drive box only has to agree with the folder list, not with a fixed volume, which
        // lets BrokenVolumeTest reuse this helper after recovering.
        EXPECT_EQ(Form1->DriveComboBox1->Drive(), Form1->DirectoryListBox1->Drive());
    }

    virtual void AddVolumes(std::vector<Volume>&) {}

    std::string volumeA_;
    std::string volumeB_;
};

TEST_F(PanesTest, AllPanesStartOnTheWorkingDirectory) {
    ExpectOneFolder(volumeA_);
    EXPECT_EQ(Form1->DriveComboBox1->Drive(), volumeA_);
    // Only top.bmp appears: the A root holds the photos and .hidden folders and this one file.
    EXPECT_EQ(FileListNames(), std::vector<std::string>{"top.bmp"});
    ASSERT_NE(FolderEntry("photos"), nullptr);
    EXPECT_EQ(FolderEntry(".hidden"), nullptr);
    // Each folder entry carries its full path in its UserRole data; the current entry is the A
    // root itself.
    EXPECT_EQ(Form1->DirectoryListBox1->currentItem()->data(Qt::UserRole).toByteArray(),
              QByteArray::fromStdString(volumeA_));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(PanesTest, DoubleClickOrEnterOnAFolderMovesEveryPaneAndTheWorkingDirectory) {
    DoubleClickFolderEntry("photos");
    ExpectOneFolder(volumeA_ + "/photos");
    EXPECT_EQ(FileListNames(), std::vector<std::string>{"one.gif"});

    // Item 0 leads back up to the A root, as the check after it shows; its text is read from the
    // list rather than spelled out.
    DoubleClickFolderEntry(Form1->DirectoryListBox1->item(0)->text().toStdString());
    ExpectOneFolder(volumeA_);
    EXPECT_EQ(FileListNames(), std::vector<std::string>{"top.bmp"});

    PressEnterOnFolderEntry("photos");
    ExpectOneFolder(volumeA_ + "/photos");
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(PanesTest, SingleClickOnlyMovesTheSelection) {
    QListWidgetItem* entry = FolderEntry("photos");
    ASSERT_NE(entry, nullptr);
    // Clicks the centre of the entry's rectangle in the viewport, the widget that receives the
    // list's mouse events.
    QTest::mouseClick(Form1->DirectoryListBox1->viewport(), Qt::LeftButton, {},
                      Form1->DirectoryListBox1->visualItemRect(entry).center());
    EXPECT_EQ(Form1->DirectoryListBox1->currentItem(), entry);
    ExpectOneFolder(volumeA_);
}

TEST_F(PanesTest, PickingADriveGoesToTheFolderLastEnteredThere) {
    DoubleClickFolderEntry("photos");
    // Volume B has not been entered yet, so its panes open on its root.
    QTest::keyClick(Form1->DriveComboBox1, Qt::Key_Down);  // volume B
    ExpectOneFolder(volumeB_);
    EXPECT_EQ(Form1->DriveComboBox1->Drive(), volumeB_);
    DoubleClickFolderEntry("scans");
    ExpectOneFolder(volumeB_ + "/scans");

    // Going back to A lands in photos, the folder last entered on A, not on A's root.
    QTest::keyClick(Form1->DriveComboBox1, Qt::Key_Up);  // back to volume A
    ExpectOneFolder(volumeA_ + "/photos");
    EXPECT_EQ(Form1->DriveComboBox1->Drive(), volumeA_);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(PanesTest, AFolderRemovedAfterItWasListedIsReportedAndNothingMoves) {
    // The folder is removed after the list was filled, so its entry stays but entering it fails.
    ASSERT_TRUE(QDir(QString::fromStdString(volumeA_ + "/photos")).removeRecursively());
    const int entries = Form1->DirectoryListBox1->count();
    DoubleClickFolderEntry("photos");
    ASSERT_EQ(boxes_.size(), 1u);
    // This is the ENOENT message of EInOutError with a full stop added.
    EXPECT_EQ(boxes_[0].text, "ﾌｧｲﾙが見つかりません.");
    EXPECT_EQ(boxes_[0].caption, Application->Title());
    EXPECT_EQ(boxes_[0].type, MB_ICONERROR | MB_OK);
    EXPECT_EQ(boxes_[0].owner, static_cast<HWND>(Form1));
    ExpectOneFolder(volumeA_);
    // The failure refreshes neither the entry count nor the file list.
    EXPECT_EQ(Form1->DirectoryListBox1->count(), entries);
    EXPECT_EQ(FileListNames(), std::vector<std::string>{"top.bmp"});
}

// A volume that cannot be entered, listed last: the error shows, the drive
// box keeps the picked volume, the folder panes and the working directory
// stay, and the next folder change puts the drive box back.
class BrokenVolumeTest : public PanesTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Appends Z after A and B, so the End key picks it; with the parameter true, Z is a plain
    // file, and with false nothing is made, so the path is missing.
    void AddVolumes(std::vector<Volume>& volumes) override {
        broken_ = PathOf("Z");
        if (GetParam()) {
            WriteFile("Z", "not a folder");
        }
        volumes.push_back({broken_, "z"});
    }

    std::string broken_;
};

TEST_P(BrokenVolumeTest, IsReportedAndNothingElseMoves) {
    const int entries = Form1->DirectoryListBox1->count();
    QTest::keyClick(Form1->DriveComboBox1, Qt::Key_End);
    ASSERT_EQ(boxes_.size(), 1u);
    // A file used as a root gives the ENOTDIR message and a missing path gives the ENOENT one,
    // each with a full stop added.
    EXPECT_EQ(boxes_[0].text, GetParam() ? "不正なﾌｧｲﾙ名です." : "ﾌｧｲﾙが見つかりません.");
    EXPECT_EQ(boxes_[0].caption, Application->Title());
    EXPECT_EQ(boxes_[0].type, MB_ICONERROR | MB_OK);
    EXPECT_EQ(WorkingDirectory(), volumeA_);
    EXPECT_EQ(Form1->DirectoryListBox1->Directory(), volumeA_);
    EXPECT_EQ(Form1->DirectoryListBox1->count(), entries);
    EXPECT_EQ(FileListNames(), FileNamesIn(volumeA_));
    // The drive box keeps showing Z even though nothing entered it.
    EXPECT_EQ(Form1->DriveComboBox1->Drive(), broken_);

    // Presetting -1 makes a Start that did nothing fail the check below.
    ListedCount = -1;
    Click(Form1->Start);
    EXPECT_EQ(ListedCount, 1);  // top.bmp, in the folder the folder list shows
    DoubleClickFolderEntry("photos");
    ExpectOneFolder(volumeA_ + "/photos");
    // Entering a folder on A sets the drive box back from Z to A, and no second box appears.
    EXPECT_EQ(Form1->DriveComboBox1->Drive(), volumeA_);
    EXPECT_EQ(boxes_.size(), 1u);
}

// Runs the suite once with false (Z missing) and once with true (Z a file).
INSTANTIATE_TEST_SUITE_P(MissingRootOrFile, BrokenVolumeTest, ::testing::Bool());
