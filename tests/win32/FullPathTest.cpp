/*
 * Checks GetFullPathNameA against real folders. A relative name is joined to the current working
 * directory byte for byte, with no decoding or cleaning of dots. An absolute name is copied as it
 * is. A buffer that is too small is left untouched and the size needed is returned. A missing name
 * or a working directory that no longer exists makes the call return 0.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "tests/support/TempFolder.h"
#include "win32/FullPath.h"

namespace {

struct FullPathCase {
    const char* label;
    std::string name;
    // "-" marks the cases where filePart must come back null.
    std::string filePart;  // what filePart points at; "-" for null
};

void PrintTo(const FullPathCase& tableCase, std::ostream* out) {
    *out << tableCase.label;
}

class GetFullPathNameATable : public testing::TestWithParam<FullPathCase> {};

// Each case runs in a fresh folder that is also the working directory, so the expected result is
// exactly Path() + "/" + name.
TEST_P(GetFullPathNameATable, JoinsTheWorkingDirectoryAndTheNameByteForByte) {
    const TempFolder scanned;
    const WorkingDirectory inside(scanned.Path());
    const auto& name = GetParam().name;
    char buffer[4096];
    // filePart starts out non-null, so a null value afterwards can only have been written by the
    // call.
    LPSTR filePart = buffer;

    const DWORD length = GetFullPathNameA(name.c_str(), sizeof buffer, buffer, &filePart);

    const std::string expected = scanned.Path() + "/" + name;
    ASSERT_EQ(length, expected.size());
    // length + 1 also compares the NUL terminator, which the returned length leaves out.
    EXPECT_EQ(std::string(buffer, length + 1), expected + '\0');
    if (GetParam().filePart == "-") {
        EXPECT_EQ(filePart, nullptr);
    } else {
        ASSERT_NE(filePart, nullptr);
        EXPECT_EQ(std::string(filePart), GetParam().filePart);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, GetFullPathNameATable,
    testing::Values(
        FullPathCase{"Plain", "PHOTO.JPG", "PHOTO.JPG"},
        FullPathCase{"ShiftJis", "\x83\x65\x83\x58\x83\x67.jpg", "\x83\x65\x83\x58\x83\x67.jpg"},
        FullPathCase{"InvalidUtf8", "\xff\xfe\x80\xc3.bmp", "\xff\xfe\x80\xc3.bmp"},
        FullPathCase{"ShellCharacters", "$(touch x);`id`'\".gif", "$(touch x);`id`'\".gif"},
        FullPathCase{"Newline", "a\nb.jpg", "a\nb.jpg"},
        FullPathCase{"DotsKeptAsTheyAre", "../up/./b.gif", "b.gif"},
        FullPathCase{"FolderName", "sub/", "-"}),
    [](const testing::TestParamInfo<FullPathCase>& test) { return test.param.label; });

TEST(GetFullPathNameA, KeepsAnAbsoluteNameAsItIs) {
    char buffer[64];
    // 11 is the byte count of the name without its NUL: "/srv/" is 5, the two Shift-JIS bytes are
    // 2 and ".jpg" is 4.
    EXPECT_EQ(GetFullPathNameA("/srv/\x83\x65.jpg", sizeof buffer, buffer, nullptr), 11u);
    EXPECT_STREQ(buffer, "/srv/\x83\x65.jpg");
}

TEST(GetFullPathNameA, ReportsTheNeededSizeAndLeavesASmallBufferAlone) {
    const TempFolder scanned;
    const WorkingDirectory inside(scanned.Path());
    const std::string expected = scanned.Path() + "/a.jpg";
    // needed counts the NUL terminator as well.
    const auto needed = static_cast<DWORD>(expected.size() + 1);
    std::string buffer(needed, '#');
    LPSTR filePart = nullptr;

    // When the buffer is one byte short, the call returns the size including the NUL, writes
    // nothing, and sets filePart to null.
    EXPECT_EQ(GetFullPathNameA("a.jpg", needed - 1, buffer.data(), &filePart), needed);
    EXPECT_EQ(buffer, std::string(needed, '#'));
    EXPECT_EQ(filePart, nullptr);
    // A zero size with a null buffer is the way to ask for the size needed.
    EXPECT_EQ(GetFullPathNameA("a.jpg", 0, nullptr, nullptr), needed);

    // On success the call returns the length without the NUL, one less than the size it asks for.
    EXPECT_EQ(GetFullPathNameA("a.jpg", needed, buffer.data(), nullptr), needed - 1);
    EXPECT_EQ(buffer, expected + '\0');
}

// The working directory is read again at each call rather than kept from the first one.
TEST(GetFullPathNameA, FollowsTheWorkingDirectoryAtEachCall) {
    const TempFolder first;
    const TempFolder second;
    char buffer[4096];
    {
        const WorkingDirectory inside(first.Path());
        GetFullPathNameA("x.gif", sizeof buffer, buffer, nullptr);
        EXPECT_EQ(std::string(buffer), first.PathOf("x.gif"));
    }
    const WorkingDirectory inside(second.Path());
    GetFullPathNameA("x.gif", sizeof buffer, buffer, nullptr);
    EXPECT_EQ(std::string(buffer), second.PathOf("x.gif"));
}

// The buffer is expected to still hold "untouched" after the failing calls.
TEST(GetFullPathNameA, FailsWithoutANameOrAWorkingDirectory) {
    char buffer[4096] = "untouched";
    EXPECT_EQ(GetFullPathNameA(nullptr, sizeof buffer, buffer, nullptr), 0u);
    EXPECT_EQ(GetFullPathNameA("", sizeof buffer, buffer, nullptr), 0u);

    const TempFolder parent;
    const auto gone = parent.PathOf("gone");
    // The folder is entered and then removed, so getcwd fails inside the call and GetFullPathNameA
    // returns 0.
    ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
    const WorkingDirectory inside(gone);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    EXPECT_EQ(GetFullPathNameA("a.jpg", sizeof buffer, buffer, nullptr), 0u);
    EXPECT_STREQ(buffer, "untouched");
}

}  // namespace
