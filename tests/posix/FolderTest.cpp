// The folder handle: entering a folder as changing into it would, and
// passes over its entries that each start at the first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "posix/Folder.h"
#include "tests/support/TempFolder.h"

namespace {

// Lists a folder's names in one readdir pass and skips every name starting with a dot (so . and ..
// and any hidden file). It checks that the pass ended without an error, then sorts the names
// because readdir gives no fixed order.
std::vector<std::string> Names(const Folder& folder) {
    FolderListing listing(folder);
    std::vector<std::string> names;
    while (const dirent* entry = listing.Next(::readdir)) {
        if (entry->d_name[0] != '.') {
            names.emplace_back(entry->d_name);
        }
    }
    EXPECT_EQ(listing.Error(), 0);
    std::sort(names.begin(), names.end());
    return names;
}

// One path to enter. make builds it inside a fresh temporary folder, and error is the error number
// the folder must report; a nonzero one also means IsOpen() is false.
struct EnterCase {
    const char* label;
    std::string (*make)(const TempFolder& base);  // the path to enter
    int error;                                    // 0: entered
};

// Lets gtest show a failing case by its label instead of the struct's raw bytes.
void PrintTo(const EnterCase& enter, std::ostream* out) {
    *out << enter.label;
}

class EnterFolder : public testing::TestWithParam<EnterCase> {};

// A folder that opens must list exactly the one file Inner puts there. This shows that links and
// .. led to that inner folder itself.
TEST_P(EnterFolder, EntersFoldersOnlyAndSaysWhyNot) {
    const TempFolder base;
    const EnterCase& enter = GetParam();
    const Folder folder = Folder::Enter(enter.make(base).c_str());
    EXPECT_EQ(folder.IsOpen(), enter.error == 0);
    EXPECT_EQ(folder.Error(), enter.error);
    if (folder.IsOpen()) {
        EXPECT_EQ(Names(folder), std::vector<std::string>{"inside.gif"});
    }
}

// Makes base/inner holding inside.gif and returns its path, so the other cases have a target to
// reach.
std::string Inner(const TempFolder& base) {
    base.Folder("inner");
    base.Write("inner/inside.gif", "x");
    return base.PathOf("inner");
}

// Each case is named by its label. An empty path and a missing one both give ENOENT, a regular
// file or FIFO gives ENOTDIR, and a link to itself gives ELOOP.
INSTANTIATE_TEST_SUITE_P(
    Paths, EnterFolder,
    testing::Values(
        EnterCase{"Folder", Inner, 0},
        EnterCase{"LinkToAFolder",
                  [](const TempFolder& base) { return base.Link(Inner(base), "link"); }, 0},
        EnterCase{"PathBackOutOfAFolder",
                  [](const TempFolder& base) {
                      // other must exist, because other/.. is resolved through it back to base.
                      base.Folder("other");
                      Inner(base);
                      return base.PathOf("other/../inner");
                  },
                  0},
        EnterCase{"RelativeLinkToAFolder",
                  [](const TempFolder& base) {
                      // The link holds the relative text inner, which is resolved from the link's
                      // own folder.
                      Inner(base);
                      return base.Link("inner", "link");
                  },
                  0},
        EnterCase{"Missing", [](const TempFolder& base) { return base.PathOf("none"); }, ENOENT},
        EnterCase{"EmptyPath", [](const TempFolder&) { return std::string(); }, ENOENT},
        EnterCase{"RegularFile", [](const TempFolder& base) { return base.Write("f", "x"); },
                  ENOTDIR},
        EnterCase{"Fifo", [](const TempFolder& base) { return base.Fifo("fifo"); }, ENOTDIR},
        EnterCase{"LinkLoop", [](const TempFolder& base) { return base.Link("loop", "loop"); },
                  ELOOP}),
    [](const testing::TestParamInfo<EnterCase>& named) { return named.param.label; });

// A relative path is entered from the working directory, also where it
// leads back out of it.
TEST(EnterFolder, RelativePathsFromTheWorkingDirectory) {
    const TempFolder base;
    const std::string inner = Inner(base);
    base.Folder("other");
    const WorkingDirectory there(base.PathOf("other"));
    // Seen from base/other, both paths lead to base/inner, one of them through other again.
    for (const char* path : {"../inner", "../other/../inner"}) {
        const Folder folder = Folder::Enter(path);
        ASSERT_TRUE(folder.IsOpen()) << path;
        EXPECT_EQ(Names(folder), std::vector<std::string>{"inside.gif"}) << path;
    }
}

// A link that leads off its own mount, here into the system's own files,
// is followed all the same.
TEST(EnterFolder, LinkThatLeadsOffItsMount) {
    const TempFolder base;
    // /proc/self is a link into the process's own /proc entry, on the proc mount rather than the
    // temporary folder's.
    const Folder folder = Folder::Enter(base.Link("/proc/self", "link").c_str());
    ASSERT_TRUE(folder.IsOpen());
    struct stat status {};
    // fdinfo, looked up through the held descriptor, is a folder inside a process's /proc entry.
    // Finding it there shows the link was followed.
    EXPECT_EQ(fstatat(folder.Fd(), "fdinfo", &status, 0), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
}

TEST(FolderListing, EveryPassStartsAtTheFirstEntry) {
    const TempFolder base;
    base.Write("a.gif", "x");
    base.Write("b.gif", "x");
    const Folder folder = Folder::Enter(base.Path().c_str());
    const std::vector<std::string> expected{"a.gif", "b.gif"};
    // Listing twice through the same Folder gives both names each time. A listing that went on
    // from where the last one stopped would give none the second time.
    EXPECT_EQ(Names(folder), expected);
    EXPECT_EQ(Names(folder), expected);
}

TEST(FolderListing, ANameResolvesInTheFolderAfterItsPathMoved) {
    const TempFolder base;
    base.Folder("before");
    base.Write("before/kept.gif", "x");
    const Folder folder = Folder::Enter(base.PathOf("before").c_str());
    // Renaming the path away after entering must not matter. Names are looked up through the
    // descriptor, not through the old path.
    ASSERT_EQ(::rename(base.PathOf("before").c_str(), base.PathOf("after").c_str()), 0);
    struct stat status;
    EXPECT_EQ(::fstatat(folder.Fd(), "kept.gif", &status, 0), 0);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"kept.gif"});
}

// The path a held folder has now: where it was moved to, by its parent's
// new name; none once it is removed, even with another folder by its name.
TEST(Folder, ItsPathFollowsItUntilItIsGone) {
    const TempFolder base;
    base.Folder("parent");
    base.Folder("parent/held");
    const Folder folder = Folder::Enter(base.PathOf("parent/held").c_str());
    EXPECT_EQ(folder.Path(), base.PathOf("parent/held"));
    ASSERT_EQ(::rename(base.PathOf("parent").c_str(), base.PathOf("moved").c_str()), 0);
    EXPECT_EQ(folder.Path(), base.PathOf("moved/held"));
    // The held folder is removed and a new one is made at the same path. Path must not report the
    // newcomer's path.
    ASSERT_EQ(::rmdir(base.PathOf("moved/held").c_str()), 0);
    base.Folder("moved/held");
    EXPECT_EQ(folder.Path(), "");
    // A Folder never entered has no path either.
    EXPECT_EQ(Folder().Path(), "");
}

TEST(FolderListing, OfAFolderNotEnteredSaysWhy) {
    // Entering a missing path leaves the Folder closed with ENOENT. A listing of it carries that
    // error and its Next gives null.
    const Folder folder = Folder::Enter("/nonexistent/folder");
    FolderListing listing(folder);
    EXPECT_FALSE(listing.IsOpen());
    EXPECT_EQ(listing.Error(), ENOENT);
    EXPECT_EQ(listing.Next(::readdir), nullptr);
}

}  // namespace
