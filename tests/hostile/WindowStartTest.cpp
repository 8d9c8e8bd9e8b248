// The window's Start over the hostile folder, on Qt's offscreen platform:
// the same rows as the command line, no message, no descriptor left open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <algorithm>

#include "src/Unit1.h"
#include "tests/hostile/HostileFolder.h"
#include "tests/hostile/InProcessScan.h"
#include "tests/support/ScanLines.h"
#include "vcl/Application.h"
#include "win32/MessageBox.h"
#include "win32/WorkingDirectory.h"

namespace {

std::vector<std::string> ShownLines() {
    std::vector<std::string> lines;
    const TListItems* items = Form1->ListView1->Items();
    for (int row = 0; row < items->Count(); ++row) {
        const TListItem* item = items->Item(row);
        std::vector<std::string> texts{std::string(item->Caption())};
        for (int column = 0; column < item->SubItems()->Count(); ++column) {
            texts.emplace_back(item->SubItems()->Strings(column));
        }
        lines.push_back(LineOf(texts));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(HostileWindow, StartListsEachRegularFileOnceAndShowsNothingElse) {
    TempFolder folder;
    const std::vector<std::string> expected = BuildHostileFolder(folder);
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_NE(SetCurrentDirectoryA(folder.Path().c_str()), 0);
    std::vector<std::string> boxes;
    SetMessageBoxForTesting([&boxes](HWND, LPCSTR text, LPCSTR, UINT) {
        boxes.emplace_back(text);
        return IDOK;
    });
    Application->CreateForm(Form1);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));

    ::alarm(20);  // a hang ends the test program instead of stalling the suite
    const int before = OpenDescriptors();
    Form1->StartClick(Form1->Start);
    // The scanned folder stays open for its rows to be opened in, and only
    // it: a second scan's folder takes the first one's place.
    EXPECT_EQ(OpenDescriptors(), before + 1);
    Form1->StartClick(Form1->Start);
    EXPECT_EQ(OpenDescriptors(), before + 1);
    ::alarm(0);

    EXPECT_EQ(ListedCount, static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(ShownLines(), expected);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Form1->Start->isEnabled());
    EXPECT_TRUE(Form1->Exit->isEnabled());

    delete Form1;
    Form1 = nullptr;
    SetMessageBoxForTesting({});
    SetCurrentDirectoryA(previous);
}

}  // namespace
