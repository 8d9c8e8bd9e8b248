/*
 * Checks HoldsJfifStart, which looks anywhere in the first count bytes for a particular start.
 * That start is FF D8 FF E0, two length bytes of any value, "JFIF" or "JFXX" with its zero byte,
 * and one byte more. Also checks ProbeJpeg, which reads nothing when that start is missing.
 * Otherwise it walks the file and returns the errno of a failed read, with the facts cleared.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "posix/Descriptor.h"
#include "probe/ProbeJpeg.h"
#include "tests/support/ImageBytes.h"

namespace {

// FF D8 FF E0, a length, "JFIF" and its 00 byte: eleven bytes.
Bytes Start(std::string_view identifier = std::string_view("JFIF\0", 5)) {
    // Bytes 4 and 5 are the APP0 length, 0x0010, which tests overwrite with Put(4, ...).
    Bytes start{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
    return start.Text(identifier);
}

TEST(HoldsJfifStart, NeedsOneByteAfterTheIdentifier) {
    EXPECT_FALSE(HoldsJfifStart(HeaderOf(Start())));
    EXPECT_TRUE(HoldsJfifStart(HeaderOf(Start().Add({0x01}))));
}

TEST(HoldsJfifStart, LastOffsetTriedIsCountMinus12) {
    Bytes lastByte;
    lastByte.Fill(100, 0x00).Add(Start());
    // 100 bytes of padding put FF D8 at 100 in a buffer of 111, so no byte follows the
    // identifier's zero.
    EXPECT_FALSE(HoldsJfifStart(HeaderOf(lastByte)));  // FF D8 at count - 11

    Bytes oneEarlier;
    oneEarlier.Fill(99, 0x00).Add(Start()).Add({0x00});
    EXPECT_TRUE(HoldsJfifStart(HeaderOf(oneEarlier)));  // FF D8 at count - 12
}

TEST(HoldsJfifStart, StartIsFoundAnywhereInTheBuffer) {
    Bytes file;
    // 1012 + 11 + 1 = 1024, so FF D8 sits at 1012, count minus 12, right at the buffer's end.
    file.Fill(1012, 0x20).Add(Start()).Add({0x01});
    ASSERT_EQ(file.size(), 1024u);
    EXPECT_TRUE(HoldsJfifStart(HeaderOf(file)));
}

TEST(HoldsJfifStart, AcceptsJfxxAndIgnoresTheLength) {
    Bytes jfxx = Start(std::string_view("JFXX\0", 5)).Add({0x13});
    EXPECT_TRUE(HoldsJfifStart(HeaderOf(jfxx)));
    Bytes zeroLength = Start().Add({0x01});
    // A zero length still matches because the length is not checked.
    zeroLength.Put(4, {0x00, 0x00});
    EXPECT_TRUE(HoldsJfifStart(HeaderOf(zeroLength)));
}

TEST(HoldsJfifStart, RefusesEverythingElse) {
    const std::string_view others[] = {std::string_view("JFIFX", 5), std::string_view("jfif\0", 5),
                                       std::string_view("JFXY\0", 5), std::string_view("Exif\0", 5),
                                       std::string_view("JFI\0\0", 5)};
    for (const std::string_view identifier : others) {
        EXPECT_FALSE(HoldsJfifStart(HeaderOf(Start(identifier).Fill(20, 0x01))));
    }
    Bytes app1 = Start().Fill(20, 0x01);
    // E1 turns APP0 into APP1.
    app1.Put(3, {0xE1});
    EXPECT_FALSE(HoldsJfifStart(HeaderOf(app1)));
    Bytes noSoi = Start().Fill(20, 0x01);
    // D9 in place of D8 removes the start-of-image marker.
    noSoi.Put(1, {0xD9});
    EXPECT_FALSE(HoldsJfifStart(HeaderOf(noSoi)));
}

TEST(HoldsJfifStart, BytesPastCountDoNotCount) {
    HeaderBuffer header = HeaderOf(Start().Fill(20, 0x01));
    // Eleven bytes end on the identifier's zero, and the 20 bytes after it are hidden.
    header.count = 11;
    EXPECT_FALSE(HoldsJfifStart(header));
}

TEST(ProbeJpeg, ANonMatchingBufferChangesNothingAndReadsNothing) {
    Bytes exif{0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x10};
    exif.Text(std::string_view("Exif\0\0", 6)).Fill(40, 0x00);
    ImageFacts facts;
    facts.width = 3;
    facts.detail = "before";
    // RegularFile() is not open, so any read would fail with EBADF. The 0 returned and the
    // untouched width and detail show no walk ran.
    EXPECT_EQ(ProbeJpeg(HeaderOf(exif), facts, RegularFile()), 0);
    EXPECT_EQ(facts.width, 3);
    EXPECT_EQ(facts.height, 0);
    EXPECT_EQ(facts.detail, "before");
}

// A descriptor of a folder stands for a file whose reads fail: the walk,
// which reads past the 13 bytes header holds, gets EISDIR.
Descriptor Unreadable() {
    return Descriptor(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

TEST(ProbeJpeg, AWalkThatCannotReadGivesAnEmptyIdentifierAndSaysWhy) {
    // Zeroed stat data goes with the folder descriptor.
    struct stat status {};
    const struct {
        const char* label;
        RegularFile file;
        int error;
    } cases[] = {
        {"not open", RegularFile(), EBADF},
        {"reads fail", RegularFile(Unreadable(), status), EISDIR},
    };
    for (const auto& unread : cases) {
        ImageFacts facts;
        facts.width = 3;
        facts.height = 4;
        // Start plus two bytes matches, so the walk runs, fails, and returns its errno. The width
        // and height set beforehand are reset to 0, and the identifier is left empty.
        EXPECT_EQ(ProbeJpeg(HeaderOf(Start().Add({0x01, 0x02})), facts, unread.file), unread.error)
            << unread.label;
        EXPECT_EQ(facts.kind, ImageKind::None) << unread.label;
        EXPECT_EQ(facts.width, 0) << unread.label;
        EXPECT_EQ(facts.height, 0) << unread.label;
        EXPECT_EQ(facts.detail, "JPEG()") << unread.label;
    }
}

}  // namespace
