/*
 * Runs ScanFolder over temporary folders through the Scan helper and checks the rows a RowRecorder
 * receives. An admitted entry is a regular file, or a link to one, whose name does not start with
 * a dot. It gets a row of caption, size, width, height and detail only if its name ends in a
 * listed extension, and rows follow directory order. A scan clears the list once if it admits any
 * entry, and it sets listedCount every time. Probes judge content, not name, from the first 1024
 * bytes, and the ScanContext openAt seam lets tests refuse opens.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/probe/ScanRecorder.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/NamesIn.h"

namespace {

using Row = RowRecorder::Row;

TEST(Scan, ListsEachFileWithAListedNameInDirectoryOrder) {
    TempFolder folder;
    const Bytes bitmap = Bitmap(40, 640, 480);
    const Bytes core = Bitmap(12, 320, 200);
    const Bytes gif89 = Gif("GIF89a", 320, 240);
    const Bytes gif87 = Gif("GIF87a", 10, 11);
    const Bytes jpeg = Jpeg::Small(480, 640);
    const Bytes jfxx = Bytes{}
                           .Add(Jpeg::Soi())
                           .Add(Jpeg::Jfxx(0x13))
                           .Add(Jpeg::Frame(0xC2, 7, 9))
                           .Add(Jpeg::Sos());
    // photo.JPG holds a bitmap and is reported as BMP, because the probes go by the bytes. The 16
    // bytes of text in notes.gif and the empty empty.bmp are still listed, with zero sizes and
    // empty detail.
    folder.Write("photo.JPG", bitmap);
    folder.Write("old.bmp", core);
    folder.Write("anim.gif", gif89);
    folder.Write("still.Gif", gif87);
    folder.Write("pic.jpeg", jpeg);
    folder.Write("PIC2.JPEG", jfxx);
    folder.Write("notes.gif", "just some notes\n");
    folder.Write("empty.bmp", "");
    for (const char* name :
         {"a.tif", "b.jpe", "c.gif.bak", "d.jpex", "readme.txt", "gif", "jpeg"}) {
        folder.Write(name, gif89);
    }

    RowRecorder list;
    EXPECT_EQ(Scan(folder, list), 0);

    const std::vector<Row> expected = {
        {"photo.JPG", Six(bitmap.size()), "   640", "480", "BMP(Windows3)"},
        {"old.bmp", Six(core.size()), "   320", "200", "BMP(OS/2)"},
        {"anim.gif", Six(gif89.size()), "   320", "240", "GIF89a"},
        {"still.Gif", Six(gif87.size()), "    10", "11", "GIF87a"},
        {"pic.jpeg", Six(jpeg.size()), "   640", "480", "JPEG(JFIF0102)"},
        {"PIC2.JPEG", Six(jfxx.size()), "     9", "7", "JPEG(JFXX13)"},
        {"notes.gif", "    16", "     0", "0", ""},
        {"empty.bmp", "     0", "     0", "0", ""},
    };
    // The expected order is the directory's own order, filtered to the listed names.
    std::vector<std::string> order;
    for (const std::string& name : EntryNames(folder.Path())) {
        for (const Row& row : expected) {
            if (row[0] == name) {
                order.push_back(name);
                const Row* found = list.Find(name);
                ASSERT_NE(found, nullptr) << name;
                EXPECT_EQ(*found, row);
            }
        }
    }
    EXPECT_EQ(list.Captions(), order);
    EXPECT_EQ(list.listedCount, 8);
    EXPECT_EQ(list.clears, 1);
}

TEST(Scan, ReplacesTheRowsOfTheLastScan) {
    TempFolder folder;
    folder.Write("a.gif", Gif("GIF89a", 1, 2));
    folder.Write("b.bmp", Bitmap(40, 3, 4));
    RowRecorder list;
    // A row from an earlier scan, which the clear must drop.
    list.rows = {{"stale.gif", "     1", "     1", "1", "GIF87a"}};
    Scan(folder, list);
    const std::vector<Row> first = list.rows;
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(list.Find("stale.gif"), nullptr);
    // A second scan gives the same rows: they are replaced, not added to, and listedCount counts
    // only this scan.
    Scan(folder, list);
    EXPECT_EQ(list.rows, first);
    EXPECT_EQ(list.clears, 2);
    EXPECT_EQ(list.listedCount, 2);
}

TEST(Scan, NothingAdmittedKeepsTheRowsAndZeroesTheCount) {
    TempFolder folder;
    // None of these is admitted: a folder, names starting with a dot, a fifo, and links to a
    // folder, to nothing, to themselves and to a fifo.
    folder.Folder("sub.jpg");
    folder.Write(".hidden.jpg", Jpeg::Small(1, 1));
    folder.Write(".gif", Gif("GIF89a", 1, 1));
    folder.Fifo("pipe.jpg");
    folder.Link("sub.jpg", "folder-link.gif");
    folder.Link("nowhere.bmp", "dangling.bmp");
    folder.Link("loop.jpg", "loop.jpg");
    folder.Link("pipe.jpg", "pipe-link.jpeg");

    RowRecorder list;
    const std::vector<Row> earlier = {{"kept.gif", "     1", "     2", "3", "GIF87a"}};
    list.rows = earlier;
    list.listedCount = 5;
    // With nothing admitted there is no clear, so the earlier rows stay, yet listedCount drops to
    // 0. An empty folder behaves the same way.
    EXPECT_EQ(Scan(folder, list), 0);
    EXPECT_EQ(list.clears, 0);
    EXPECT_EQ(list.rows, earlier);
    EXPECT_EQ(list.listedCount, 0);

    TempFolder empty;
    list.listedCount = 5;
    Scan(empty, list);
    EXPECT_EQ(list.rows, earlier);
    EXPECT_EQ(list.listedCount, 0);
}

TEST(Scan, AdmittedButNoneListedEmptiesTheList) {
    TempFolder folder;
    folder.Write("readme.txt", "text");
    folder.Write("picture.png", Gif("GIF89a", 1, 1));
    RowRecorder list;
    list.rows = {{"earlier.gif", "     1", "     2", "3", "GIF87a"}};
    list.listedCount = 5;
    // Entries were admitted, so the list is cleared even though no name is listed.
    EXPECT_EQ(Scan(folder, list), 0);
    EXPECT_EQ(list.clears, 1);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.listedCount, 0);
}

TEST(Scan, CaptionsKeepEveryByteOfTheName) {
    const std::set<std::string> names = {
        "\x83\x65\x83\x58\x83\x67.jpg",  // Shift-JIS テスト
        "\x83\x41\x83\x61.GIF",          // ア and ヂ, 0x41 and 0x61 as second bytes
        "\xE5\x86\x99\xE7\x9C\x9F.jpg",  // UTF-8 写真
        "tab\tin.gif",
        "line\nbreak.bmp",
        "back\\slash.jpeg",
        "del\x7F.gif",
        "\x01\x1F.bmp",
        "\xFF\xFE\x80.JPEG",
        "space .jpg",
        " .gif",
        "-.bmp",
        "a.b.c.JpG"};
    TempFolder folder;
    for (const std::string& name : names) {
        // Every file holds the same GIF, so GIF89a on each row shows that each was opened by its
        // exact bytes.
        folder.Write(name, Gif("GIF89a", 2, 3));
    }
    RowRecorder list;
    Scan(folder, list);
    const std::vector<std::string> captions = list.Captions();
    EXPECT_EQ(std::set<std::string>(captions.begin(), captions.end()), names);
    for (const Row& row : list.rows) {
        EXPECT_EQ(row[4], "GIF89a") << row[0];
    }
}

TEST(Scan, LinksAreFollowedToRegularFilesOnly) {
    TempFolder folder;
    const Bytes gif = Gif("GIF87a", 12, 34);
    folder.Write("target.data", gif);
    // A relative and an absolute link to target.data are both read, and each row shows the
    // target's size and image. The links to the fifo, the folder, a missing name and each other
    // get no row, and neither does the dotted regular file.
    folder.Link("target.data", "link.gif");
    folder.Link(folder.PathOf("target.data"), "absolute.BMP");
    folder.Folder("folder.jpg");
    folder.Fifo("fifo.jpg");
    folder.Link("fifo.jpg", "to-fifo.gif");
    folder.Link("folder.jpg", "to-folder.gif");
    folder.Link("missing.gif", "dangling.gif");
    folder.Link("loop-b.jpg", "loop-a.jpg");
    folder.Link("loop-a.jpg", "loop-b.jpg");
    folder.Write(".hidden.gif", gif);

    RowRecorder list;
    Scan(folder, list);
    const std::set<std::string> expected = {"link.gif", "absolute.BMP"};
    const std::vector<std::string> captions = list.Captions();
    EXPECT_EQ(std::set<std::string>(captions.begin(), captions.end()), expected);
    for (const Row& row : list.rows) {
        EXPECT_EQ(row, (Row{row[0], Six(gif.size()), "    12", "34", "GIF87a"}));
    }
}

// The scan reads the first 1024 bytes of a longer file, no more, no fewer:
// a GIF signature is found up to 1013 and a JFIF start up to 1012.
TEST(Scan, ProbesSeeTheFirst1024BytesOfALongerFile) {
    TempFolder folder;
    for (const int at : {1013, 1014}) {
        Bytes file;
        // With count 1024, 1013 is the last GIF offset that leaves eleven bytes and 1012 the last
        // JFIF offset that leaves twelve. The 3000 trailing zeros keep each file longer than what
        // is read.
        file.Fill(static_cast<std::size_t>(at), 0x00).Add(Gif("GIF87a", 5, 6)).Fill(3000, 0x00);
        folder.Write("gif-" + std::to_string(at) + ".gif", file);
    }
    for (const int at : {1012, 1013}) {
        Bytes file;
        file.Fill(static_cast<std::size_t>(at), 0x00).Add(Jpeg::Small(7, 8)).Fill(3000, 0x00);
        folder.Write("jpeg-" + std::to_string(at) + ".jpg", file);
    }
    RowRecorder list;
    Scan(folder, list);
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(list.Find("gif-1013.gif")->at(4), "GIF87a");
    EXPECT_EQ(list.Find("gif-1014.gif")->at(4), "");
    EXPECT_EQ(list.Find("jpeg-1012.jpg")->at(4), "JPEG(JFIF0102)");
    // This width of 8 from Small(7, 8) comes from the walk, which reads on past the header.
    EXPECT_EQ(list.Find("jpeg-1012.jpg")->at(2), "     8");
    EXPECT_EQ(list.Find("jpeg-1013.jpg")->at(4), "");
}

TEST(Scan, SizeIsTheTrue64BitSize) {
    TempFolder folder;
    const std::string path = folder.Write("huge.bmp", Bitmap(40, 2, 3));
    // truncate extends the file to 3221225472 bytes, past the largest signed 32-bit value, while
    // its first bytes still hold the 2 by 3 bitmap.
    ASSERT_EQ(::truncate(path.c_str(), 3221225472LL), 0) << std::strerror(errno);
    RowRecorder list;
    Scan(folder, list);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0], (Row{"huge.bmp", "3221225472", "     2", "3", "BMP(Windows3)"}));
}

// Open calls made through the test seam, by name, and the ones to refuse.
int opensOfAgain = 0;

// Fails the open of locked.gif with EACCES and opens every other name with openat.
int RefuseLocked(int folder, const char* name, int flags) {
    if (std::strcmp(name, "locked.gif") == 0) {
        errno = EACCES;
        return -1;
    }
    return ::openat(folder, name, flags);
}

// Counts opens of again.jpg and refuses each one after the first with ENOENT. The count is global,
// so a test must reset it.
int RefuseSecondOpenOfAgain(int folder, const char* name, int flags) {
    if (std::strcmp(name, "again.jpg") == 0 && ++opensOfAgain > 1) {
        errno = ENOENT;
        return -1;
    }
    return ::openat(folder, name, flags);
}

// A scan whose names are resolved through openAt.
ScanContext OpeningThrough(RegularFileOpen::OpenAtFunction openAt) {
    // Every other field keeps its default.
    ScanContext context;
    context.openAt = openAt;
    return context;
}

TEST(ScanWithOwnOpen, AnUnreadableFileIsAFileOfWhichNoByteWasRead) {
    TempFolder folder;
    const Bytes gif = Gif("GIF89a", 5, 6);
    folder.Write("locked.gif", gif);
    folder.Write("open.gif", gif);
    RowRecorder list;
    Scan(folder, list, OpeningThrough(RefuseLocked));
    ASSERT_NE(list.Find("locked.gif"), nullptr);
    // The size still shows although the open was refused, while width, height and detail are those
    // of a file of which no byte was read. The file also counts in listedCount.
    EXPECT_EQ(*list.Find("locked.gif"), (Row{"locked.gif", Six(gif.size()), "     0", "0", ""}));
    EXPECT_EQ(*list.Find("open.gif"), (Row{"open.gif", Six(gif.size()), "     5", "6", "GIF89a"}));
    EXPECT_EQ(list.listedCount, 2);

    // The refusing open was that scan's alone: the next one reads the file.
    RowRecorder next;
    Scan(folder, next);
    ASSERT_NE(next.Find("locked.gif"), nullptr);
    EXPECT_EQ(*next.Find("locked.gif"),
              (Row{"locked.gif", Six(gif.size()), "     5", "6", "GIF89a"}));
}

// The marker walk reads on through the file the header was read from: the
// name is opened once, and a second open, refused here, is never asked for.
TEST(ScanWithOwnOpen, AJpegIsOpenedOnceAndWalkedThroughThatOpen) {
    TempFolder folder;
    const Bytes jpeg = Jpeg::Small(10, 20);
    folder.Write("again.jpg", jpeg);
    // Resets the global count so only this scan's opens are counted.
    opensOfAgain = 0;
    RowRecorder list;
    Scan(folder, list, OpeningThrough(RefuseSecondOpenOfAgain));
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0], (Row{"again.jpg", Six(jpeg.size()), "    20", "10", "JPEG(JFIF0102)"}));
    // No failed read was recorded for the file.
    EXPECT_EQ(list.notRead, std::vector<std::string>{});
    EXPECT_EQ(opensOfAgain, 1);
}

}  // namespace
