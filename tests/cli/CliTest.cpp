// morelle-scan run as a program over folders the tests build.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildRun.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/ScanLines.h"
#include "tests/support/TempFolder.h"

namespace {

// Splits on '\n'. A final newline adds no empty line, text without one still gives its last line,
// and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Without --sort the rows come in the order the folder is read in, which the tests do not choose,
// so such outputs are compared sorted.
std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Bytes below 0x20, DEL and backslash turn into "\xNN" in lowercase hex or "\\", in names and in
// the type text alike, while bytes from 0x80 up pass through, so a three-byte UTF-8 letter stays
// whole.
TEST(MorelleScan, EscapesControlBytesDelAndBackslashAndKeepsHighBytes) {
    TempFolder folder;
    const Bytes gif = Gif("GIF89a", 320, 240);
    const Bytes bitmap = Bitmap(40, 7, -8);
    // The walk meets an APP0 with an odd identifier first; the JFIF start
    // that admits the file to the walk comes later.
    Bytes jpeg = Jpeg::Soi();
    // The type text of this file comes from this identifier: ESC, backslash, DEL, 0x80 and a tab,
    // escaped by the same rule.
    jpeg.Add(Jpeg::Segment(0xE0, Bytes{}.Text("\x1B\\\x7F\x80\t")));
    jpeg.Add(Jpeg::Small(1, 2));
    folder.Write("a\tb\\c\x7F\x01\xE3\x81\x82.gif", gif);
    // The newline becomes "\x0a", so the row stays on one line.
    folder.Write("line\nbreak.bmp", bitmap);
    folder.Write("\xFF\x80 \x1F.jpg", jpeg);

    const ChildResult run = RunScan({folder.Path()});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    // Rows are name, size, width, height and type, split by tabs; size and width are right-aligned
    // in six places, height is unpadded, as -8 shows.
    const std::vector<std::string> expected = {
        "a\\x09b\\\\c\\x7f\\x01\xE3\x81\x82.gif\t" + Six(gif.size()) + "\t   320\t240\tGIF89a",
        "line\\x0abreak.bmp\t" + Six(bitmap.size()) + "\t     7\t-8\tBMP(Windows3)",
        "\xFF\x80 \\x1f.jpg\t" + Six(jpeg.size()) + "\t     0\t0\tJPEG(\\x1b\\\\\\x7f\x80\\x09)",
    };
    EXPECT_EQ(Sorted(Lines(run.out)), Sorted(expected));
    // Exactly three rows, each ended by a newline, so nothing else is printed.
    EXPECT_EQ(run.out.back(), '\n');
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
}

TEST(MorelleScan, ScansTheWorkingDirectoryByDefaultInScanOrder) {
    TempFolder folder;
    // Names are admitted by their extension in any case, whatever the content, so four.jpeg
    // holding GIF bytes is listed and skip.txt is not: four rows.
    for (const char* name : {"one.gif", "two.GIF", "three.bmp", "four.jpeg", "skip.txt"}) {
        folder.Write(name, Gif("GIF87a", 1, 1));
    }
    const ChildResult named = RunScan({folder.Path()});
    // No folder argument, with the folder as the working directory.
    const ChildResult here = RunScan({}, folder.Path());
    EXPECT_EQ(here.exitStatus, 0);
    EXPECT_EQ(Lines(here.out).size(), 4u);
    // Whole outputs are compared, so both runs must also give the rows in the same order.
    EXPECT_EQ(here.out, named.out);
    EXPECT_EQ(RunScan({"--", folder.Path()}).out, named.out);
}

// Every byte a name can hold, split over two names to stay within the
// longest name the file system allows.
TEST(MorelleScan, NamesWithEveryByteAreEscapedByTheOneRule) {
    TempFolder folder;
    const Bytes gif = Gif("GIF89a", 1, 2);
    std::vector<std::string> expected;
    for (const auto& [first, last] : {std::pair{0x01, 0x7F}, std::pair{0x80, 0xFF}}) {
        std::string name;
        for (int byte = first; byte <= last; ++byte) {
            // A name cannot hold '/', and byte 0 lies outside both ranges. The names are 126 and
            // 127 bytes, 130 and 131 with ".gif".
            if (byte != '/') {
                name += static_cast<char>(byte);
            }
        }
        folder.Write(name + ".gif", gif);
        expected.push_back(Escaped(name) + ".gif\t" + Six(gif.size()) + "\t     1\t2\tGIF89a");
    }
    const ChildResult run = RunScan({folder.Path()});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(Sorted(Lines(run.out)), Sorted(expected));
}

// Four rows whose texts put them in a different order in most columns.
class SortedOutput : public testing::Test {
  protected:
    // "_d.gif" holds text: its name admits it, but it gives no type, so its row has size 5, zeros
    // and an empty type.
    void SetUp() override {
        const Bytes gif = Gif("GIF89a", 5000, 20);
        const Bytes bitmap = Bitmap(40, 9, 100);
        const Bytes jpeg = Jpeg::Small(3, 1000);
        folder_.Write("b.gif", gif);
        folder_.Write("A.bmp", bitmap);
        folder_.Write("c.JPG", jpeg);
        folder_.Write("_d.gif", "hello");
        gif_ = "b.gif\t" + Six(gif.size()) + "\t  5000\t20\tGIF89a";
        bitmap_ = "A.bmp\t" + Six(bitmap.size()) + "\t     9\t100\tBMP(Windows3)";
        jpeg_ = "c.JPG\t" + Six(jpeg.size()) + "\t  1000\t3\tJPEG(JFIF0102)";
        text_ = "_d.gif\t     5\t     0\t0\t";
        // Column 1 expects gif, jpeg, bitmap; these asserts keep that true if the helpers' output
        // sizes change.
        ASSERT_LT(gif.size(), jpeg.size());
        ASSERT_LT(jpeg.size(), bitmap.size());
    }

    // --sort takes a column from 0 to 4, --reverse turns it over, and the folder comes last.
    std::vector<std::string> SortBy(const char* column, bool reverse) {
        std::vector<std::string> arguments = {"--sort", column};
        if (reverse) {
            arguments.push_back("--reverse");
        }
        arguments.push_back(folder_.Path());
        const ChildResult run = RunScan(arguments);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.err, "");
        return Lines(run.out);
    }

    TempFolder folder_;
    std::string gif_, bitmap_, jpeg_, text_;
};

TEST_F(SortedOutput, EachColumnAscendingAndDescending) {
    // Column 2 orders by value: 0, 9, 1000, 5000. Column 4 compares type texts, the empty text
    // first.
    const std::vector<std::pair<const char*, std::vector<std::string>>> ascending = {
        {"0", {bitmap_, gif_, jpeg_, text_}},  // underscore after the letters
        {"1", {text_, gif_, jpeg_, bitmap_}}, {"2", {text_, bitmap_, jpeg_, gif_}},
        {"3", {text_, jpeg_, gif_, bitmap_}},  // 3 before 20 before 100
        {"4", {text_, bitmap_, gif_, jpeg_}},
    };
    for (const auto& [column, order] : ascending) {
        EXPECT_EQ(SortBy(column, false), order) << column;
        // No two rows tie in any column here, so descending is the exact reverse.
        EXPECT_EQ(SortBy(column, true), std::vector<std::string>(order.rbegin(), order.rend()))
            << column;
    }
}

// Bitmaps whose sizes, widths and heights lie on both sides of the places
// their texts are padded to, and below zero.
TEST(MorelleScan, NumbersSortByTheirValuesPastSixDigitsAndBelowZero) {
    struct File {
        const char* name;
        off_t size;
        std::int32_t width, height;
    };
    const File files[] = {
        {"a.bmp", 1000000, 7, 1000},   {"b.bmp", 999999, 1000000, -1},
        {"c.bmp", 30138, 999999, 999}, {"d.bmp", 12000138, -1, -1000},
        {"e.bmp", 1000001, 0, 1001},   {"f.bmp", 3000138, 10, 0},
    };
    TempFolder folder;
    for (const File& file : files) {
        // Cut or padded to file.size after writing, so the size column differs from the bytes the
        // helper wrote, while the header still gives width and height.
        ASSERT_EQ(truncate(folder.Write(file.name, Bitmap(40, file.width, file.height)).c_str(),
                           file.size),
                  0);
    }
    const auto captions = [&folder](const char* column, bool reverse) {
        std::vector<std::string> arguments = {"--sort", column};
        if (reverse) {
            arguments.push_back("--reverse");
        }
        arguments.push_back(folder.Path());
        std::vector<std::string> names;
        for (const std::string& line : Lines(RunScan(arguments).out)) {
            names.push_back(line.substr(0, line.find('\t')));
        }
        return names;
    };
    // Sizes order c (30138), b (999999), a (1000000), e, f (3000138), d (12000138), by value,
    // where comparing the padded texts would put "12000138" before " 3000138". Widths start at -1,
    // heights at -1000.
    const std::vector<std::pair<const char*, std::vector<std::string>>> ascending = {
        {"1", {"c.bmp", "b.bmp", "a.bmp", "e.bmp", "f.bmp", "d.bmp"}},
        {"2", {"d.bmp", "e.bmp", "a.bmp", "f.bmp", "c.bmp", "b.bmp"}},
        {"3", {"d.bmp", "b.bmp", "f.bmp", "c.bmp", "a.bmp", "e.bmp"}},
    };
    for (const auto& [column, order] : ascending) {
        EXPECT_EQ(captions(column, false), order) << column;
        EXPECT_EQ(captions(column, true), std::vector<std::string>(order.rbegin(), order.rend()))
            << column;
    }
    const std::vector<std::string> lines = Lines(RunScan({"--sort", "3", folder.Path()}).out);
    ASSERT_EQ(lines.size(), 6u);
    // Padding stops at six places: the eight-digit size is printed whole, width -1 is padded to
    // six, heights never are.
    EXPECT_EQ(lines[0], "d.bmp\t12000138\t    -1\t-1000\tBMP(Windows3)");
    EXPECT_EQ(lines[5], "e.bmp\t1000001\t     0\t1001\tBMP(Windows3)");
}

// Equal rows keep their scan order also when descending, so descending is not the reverse of
// ascending where rows tie.
TEST(MorelleScan, EqualRowsKeepTheirScanOrderInBothDirections) {
    TempFolder folder;
    const Bytes gif = Gif("GIF89a", 4, 4);
    for (const char* name : {"x.gif", "X.GIF", "m.gif", "M.Gif", "k.gif"}) {
        folder.Write(name, gif);
    }
    folder.Write("z.bmp", Bitmap(40, 4, 4));
    const std::vector<std::string> scanOrder = Lines(RunScan({folder.Path()}).out);
    ASSERT_EQ(scanOrder.size(), 6u);
    // The lines of the given captions in their scan order, not the order of the list; the tab
    // after the caption stops "x.gif" from matching a longer name.
    const auto inScanOrder = [&scanOrder](std::initializer_list<const char*> captions) {
        std::vector<std::string> lines;
        for (const std::string& line : scanOrder) {
            for (const char* caption : captions) {
                if (line.rfind(std::string(caption) + "\t", 0) == 0) {
                    lines.push_back(line);
                }
            }
        }
        return lines;
    };
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> gifs =
        inScanOrder({"x.gif", "X.GIF", "m.gif", "M.Gif", "k.gif"});
    const std::vector<std::string> bitmap = inScanOrder({"z.bmp"});
    // "BMP(Windows3)" comes before "GIF89a", and the five GIFs, whose types are the same, stay in
    // scan order in both directions.
    EXPECT_EQ(Lines(RunScan({"--sort", "4", folder.Path()}).out), join(bitmap, gifs));
    EXPECT_EQ(Lines(RunScan({"--sort", "4", "--reverse", folder.Path()}).out), join(gifs, bitmap));
    // Every height is 4, so all rows tie and --reverse leaves scan order as it is; --reverse may
    // also come before --sort.
    EXPECT_EQ(Lines(RunScan({"--reverse", "--sort", "3", folder.Path()}).out), scanOrder);

    const std::vector<std::string> k = inScanOrder({"k.gif"});
    const std::vector<std::string> m = inScanOrder({"m.gif", "M.Gif"});
    const std::vector<std::string> x = inScanOrder({"x.gif", "X.GIF"});
    // "m.gif" and "M.Gif", like "x.gif" and "X.GIF", tie in column 0 though their case differs,
    // and keep their scan order in both directions.
    EXPECT_EQ(Lines(RunScan({"--sort", "0", folder.Path()}).out),
              join(join(join(k, m), x), bitmap));
    EXPECT_EQ(Lines(RunScan({"--sort", "0", "--reverse", folder.Path()}).out),
              join(join(join(bitmap, x), m), k));
}

TEST(MorelleScan, HelpPrintsUsageAndSucceeds) {
    const ChildResult run = RunScan({"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out.rfind("usage: morelle-scan", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
}

// Output that cannot be written is an error, whatever was to be written.
TEST(MorelleScan, AnUnwritableOutputEndsWithStatus2) {
    TempFolder folder;
    folder.Write("a.gif", Gif("GIF89a", 1, 1));
    const std::vector<std::string> calls[] = {
        {"--help"}, {folder.Path()}, {"--sort", "0", folder.Path()}};
    for (const std::vector<std::string>& arguments : calls) {
        // The third argument sends standard output to /dev/full, where every write fails with "No
        // space left on device"; the help, the unsorted rows and the sorted rows are each written
        // there.
        const ChildResult run = RunScan(arguments, "/", "/dev/full");
        EXPECT_EQ(run.exitStatus, 2) << testing::PrintToString(arguments);
        EXPECT_EQ(run.err.rfind("morelle-scan: cannot write the ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(": No space left on device\n"), std::string::npos) << run.err;
    }
}

// A message shows the bytes of an argument by the rule of the rows, so it
// stays on one line and cannot drive the terminal.
TEST(MorelleScan, ArgumentsInMessagesAreEscapedByTheRuleOfTheRows) {
    TempFolder folder;
    std::string everyByte;
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        if (byte != '/') {
            everyByte += static_cast<char>(byte);
        }
    }
    // The missing path holds every byte but '/' and 0, so its message goes through the whole
    // escape rule.
    const std::string missing = folder.PathOf(everyByte);
    // Terminal escape sequences, BEL and a newline in the name; the path is a file, so entering it
    // fails with "Not a directory".
    const std::string file = folder.Write("\x1b[2J\x1b]0;title\x07.gif\n", "x");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{missing}, "cannot enter " + Escaped(missing) + ": No such file or directory"},
        {{"--sort", "0", file}, "cannot enter " + Escaped(file) + ": Not a directory"},
        {{"--\x1b[31m"}, "unknown option '" + Escaped("--\x1b[31m") + "' (see --help)"},
        {{"--sort", "\\\r"},
         "--sort takes a column number from 0 to 4, not '\\\\\\x0d' (see --help)"},
    };
    for (const auto& [arguments, message] : cases) {
        const ChildResult run = RunScan(arguments);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.err, "morelle-scan: " + message + "\n");
    }
}

// mentions is text the single error line must contain somewhere.
struct ErrorCase {
    std::vector<std::string> arguments;
    std::string mentions;
};

TEST(MorelleScan, ErrorsGoToStandardErrorWithStatus2) {
    TempFolder folder;
    folder.Write("a.gif", Gif("GIF89a", 1, 1));
    const std::string file = folder.PathOf("a.gif");
    const std::string missing = folder.PathOf("no such folder");
    // --sort without a value, or with an empty one, names --sort; values out of 0 to 4 or not
    // numbers name the value itself. --reverse without --sort is refused, as are two folders.
    const ErrorCase cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"-x", folder.Path()}, "-x"},
        {{"--sort"}, "--sort"},
        {{"--sort", "5", folder.Path()}, "5"},
        {{"--sort", "-1", folder.Path()}, "-1"},
        {{"--sort", "x", folder.Path()}, "x"},
        {{"--sort", "", folder.Path()}, "--sort"},
        {{"--reverse", folder.Path()}, "--reverse"},
        {{folder.Path(), folder.Path()}, "folder"},
        {{"--sort", "1", "--sort", "2", folder.Path()}, "--sort given twice"},
        {{"--reverse", "--sort", "1", "--reverse", folder.Path()}, "--reverse given twice"},
        {{"--help", "--help"}, "--help given twice"},
        {{"--help", "extra"}, "--help"},
        {{"--sort", "1", "--help"}, "--help"},
        {{missing}, missing + ": No such file or directory"},
        {{"--sort", "1", missing}, missing + ": No such file or directory"},
        {{file}, file + ": Not a directory"},
    };
    // Each refusal prints nothing on standard output and exactly one line, ended by a newline, on
    // standard error.
    for (const ErrorCase& c : cases) {
        const ChildResult run = RunScan(c.arguments);
        const std::string call = testing::PrintToString(c.arguments);
        EXPECT_EQ(run.exitStatus, 2) << call;
        EXPECT_EQ(run.out, "") << call;
        EXPECT_EQ(run.err.rfind("morelle-scan: ", 0), 0u) << call << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << call << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << call << run.err;
        EXPECT_EQ(run.err.back(), '\n') << call;
    }
}

// A hidden name, a folder and a fifo are not admitted, and .txt and .png are not listed even with
// GIF content; nothing is printed, with status 0, also with --sort.
TEST(MorelleScan, NothingAdmittedOrNoneListedPrintsNothing) {
    TempFolder empty;
    TempFolder onlyHidden;
    onlyHidden.Folder("sub.gif");
    onlyHidden.Write(".hidden.gif", Gif("GIF89a", 1, 1));
    onlyHidden.Fifo("pipe.jpg");
    TempFolder noneListed;
    noneListed.Write("readme.txt", "text");
    noneListed.Write("a.png", Gif("GIF89a", 1, 1));
    for (const TempFolder* folder : {&empty, &onlyHidden, &noneListed}) {
        for (const std::vector<std::string>& extra :
             {std::vector<std::string>{}, std::vector<std::string>{"--sort", "2"}}) {
            std::vector<std::string> arguments = extra;
            arguments.push_back(folder->Path());
            const ChildResult run = RunScan(arguments);
            EXPECT_EQ(run.exitStatus, 0) << folder->Path();
            EXPECT_EQ(run.out, "") << folder->Path();
            EXPECT_EQ(run.err, "") << folder->Path();
        }
    }
}

TEST(MorelleScan, PassesOverFifosFoldersAndDanglingLinks) {
    TempFolder folder;
    folder.Fifo("pipe.jpg");
    folder.Folder("folder.gif");
    // Links that lead to nothing or to the fifo are passed over too; only the regular file gets a
    // row.
    folder.Link("missing.bmp", "dangling.bmp");
    folder.Link("pipe.jpg", "to-pipe.gif");
    const Bytes gif = Gif("GIF87a", 2, 3);
    folder.Write("real.gif", gif);
    const ChildResult run = RunScan({folder.Path()});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "real.gif\t" + Six(gif.size()) + "\t     2\t3\tGIF87a\n");
}

// Output longer than any buffer the program writes through: every row whole,
// in scan order without --sort, and the same rows with it.
TEST(MorelleScan, LongOutputComesOutWhole) {
    TempFolder folder;
    const Bytes gif = Gif("GIF89a", 3, 4);
    std::vector<std::string> expected;
    for (int i = 0; i < 1500; ++i) {
        // Each name ends in a backslash before ".gif", so each row holds an escape; rows are about
        // 85 bytes, over 120,000 bytes in all.
        const std::string name =
            "a-rather-long-file-name-to-fill-the-output-quickly-" + std::to_string(i) + "\\.gif";
        folder.Write(name, gif);
        // The last five bytes, backslash and ".gif", become the escaped backslash and ".gif".
        const std::string escaped = name.substr(0, name.size() - 5) + "\\\\.gif";
        expected.push_back(escaped + "\t" + Six(gif.size()) + "\t     3\t4\tGIF89a");
    }
    const ChildResult streamed = RunScan({folder.Path()});
    EXPECT_EQ(streamed.exitStatus, 0);
    EXPECT_EQ(Sorted(Lines(streamed.out)), Sorted(expected));
    const ChildResult sorted = RunScan({"--sort", "0", folder.Path()});
    // Compared as sets too: the order of the sorted rows is checked by other tests, here only that
    // none is lost or cut.
    EXPECT_EQ(Sorted(Lines(sorted.out)), Sorted(expected));
}

// The committed sample folder, as scripts/run shows it.
TEST(MorelleScan, SurveysTheSampleFolder) {
    // Sorted by name, so the output does not depend on scan order. "bitmap-in-disguise.JPG" shows
    // the type is read from the content, files giving no type still get a row of zeros, and
    // "写真.jpg" comes last with its bytes kept.
    const ChildResult run = RunScan({"--sort", "0", MORELLE_SAMPLES});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out,
              "banner89.GIF\t   306\t    60\t20\tGIF89a\n"
              "bitmap-in-disguise.JPG\t   654\t    20\t10\tBMP(Windows3)\n"
              "camera-exif.jpg\t   907\t     0\t0\t\n"
              "jfif-101.jpg\t  1112\t    64\t48\tJPEG(JFIF0101)\n"
              "jfif-102.JPEG\t  1557\t    80\t60\tJPEG(JFIF0102)\n"
              "jfxx-thumb.jpeg\t   832\t    24\t24\tJPEG(JFXX13)\n"
              "logo87.gif\t   254\t    32\t24\tGIF87a\n"
              "modern-v5.Bmp\t  3738\t    40\t30\tBMP(Windows5)\n"
              "notes.gif\t    48\t     0\t0\t\n"
              "os2-icon.BMP\t   794\t    16\t16\tBMP(OS/2)\n"
              "progressive.jpg\t  1287\t    72\t40\tJPEG(JFIF0102)\n"
              "sunset.bmp\t  4662\t    48\t32\tBMP(Windows3)\n"
              "写真.jpg\t  1057\t    40\t40\tJPEG(JFIF0102)\n");
}

}  // namespace
