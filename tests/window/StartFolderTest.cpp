/*
 * Tests starting the program with a folder argument: EnterStartFolder runs before the window is
 * made. The panes and the working directory then show that folder; if the folder cannot be
 * entered, an error box appears and they stay at the test root.
 */
#include "app/StartFolder.h"
#include "tests/support/ImageBytes.h"
#include "tests/window/MainWindowFixture.h"

// The program started as "morelle FOLDER", the window made after it.
class StartFolderTest : public MainWindowTest {
  protected:
    // Only StartWith opens the window, after the start folder has been entered.
    bool OpensWindowInSetUp() const override { return false; }

    void StartWith(const std::string& folder) {
        EnterStartFolder(folder);
        // The first call opens the window, and later calls in the same test reopen it so it is
        // made again after the new folder.
        if (Form1 == nullptr) {
            OpenWindow();
        } else {
            ReopenWindow();
        }
    }

    void ExpectPanesOn(const std::string& folder) {
        EXPECT_EQ(WorkingDirectory(), folder);
        EXPECT_EQ(Form1->DirectoryListBox1->Directory(), folder);
        EXPECT_EQ(FileListNames(), FileNamesIn(folder));
    }
};

TEST_F(StartFolderTest, TheWindowOpensOnTheFolderNamed) {
    const std::string folder = MakeFolder("named");
    WriteFile("named/in.gif", Gif("GIF89a", 1, 1));
    StartWith(folder);
    ExpectPanesOn(folder);
    EXPECT_EQ(FileListNames(), std::vector<std::string>{"in.gif"});
    Click(Form1->Start);
    EXPECT_EQ(Captions(), std::vector<std::string>{"in.gif"});
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(StartFolderTest, AFolderThatCannotBeEnteredIsShownAndTheWindowOpensWhereItWas) {
    WriteFile("file.gif", Gif("GIF89a", 1, 1));
    const struct {
        std::string folder;
        const char* message;
    } cases[] = {
        {PathOf("missing"), "ﾌｧｲﾙが見つかりません."},
        {PathOf("file.gif"), "不正なﾌｧｲﾙ名です."},
    };
    for (const auto& c : cases) {
        // Cleared for each case so each case counts only its own box.
        boxes_.clear();
        StartWith(c.folder);
        ASSERT_EQ(boxes_.size(), 1u) << c.folder;
        EXPECT_EQ(boxes_[0].text, c.message);
        EXPECT_EQ(boxes_[0].caption, Application->Title());
        EXPECT_EQ(boxes_[0].type, MB_ICONERROR | MB_OK);
        // A failed start folder leaves the working directory at Root, and the window opens there.
        ExpectPanesOn(Root());
        EXPECT_EQ(FileListNames(), std::vector<std::string>{"file.gif"});
    }
}
