/*
 * Runs the window over a folder whose file, folder and volume names are written as raw bytes;
 * OpensWindowInSetUp returns false so the test makes them all before OpenWindow builds the window.
 */
#include <algorithm>

#include "tests/support/ImageBytes.h"
#include "tests/window/MainWindowFixture.h"
#include "win32/Volumes.h"

// Shift-JIS names beside a name that is valid in no encoding, which every
// list meets first: each name still reads as itself.
class LegacyNamesTest : public MainWindowTest {
  protected:
    bool OpensWindowInSetUp() const override { return false; }
};

TEST_F(LegacyNamesTest, ShiftJisNamesReadRightInEveryListAfterAnUndecodableName) {
    const std::string undecodable = "bad\xff\xfe\x80.jpg";
    WriteFile(undecodable, Gif("GIF89a", 1, 1));
    WriteFile("\xb1\xd9\xca\xde\xd1.gif", Gif("GIF89a", 2, 2));
    WriteFile("\x83\x5c\x81\x5b\x83\x58\x95\x5c\x8e\xa6.bmp", Bitmap(40, 3, 3));
    MakeFolder("\x83\x54\x83\x75");
    SetVolumesForTesting(std::vector<Volume>{{"/", "\x83\x56\x83\x58\x83\x65\x83\x80"}});
    OpenWindow();

    // A name valid in no encoding is expected as its bytes read as Latin-1, one character per
    // byte.
    const std::string shownUndecodable = QString::fromLatin1(undecodable).toStdString();
    EXPECT_EQ(FileListNames(),
              (std::vector<std::string>{shownUndecodable, "ソース表示.bmp", "ｱﾙﾊﾞﾑ.gif"}));
    EXPECT_NE(FolderEntry("サブ"), nullptr);
    EXPECT_EQ(Form1->DriveComboBox1->currentText().toStdString(), "/  [システム]");

    Click(Form1->Start);
    ASSERT_EQ(ListedCount, 3);
    std::vector<std::string> shown;
    for (int row = 0; row < 3; ++row) {
        shown.push_back(Form1->ListView1->model()->index(row, 0).data().toString().toStdString());
    }
    // Rows are sorted before the comparison, so the check does not depend on the order the scan
    // adds them.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{shownUndecodable, "ソース表示.bmp", "ｱﾙﾊﾞﾑ.gif"}));
}
