/*
 * Checks how ProbeGif reads a header buffer: it looks for "GIF87a" or "GIF89a" at any offset that
 * leaves eleven bytes within count. On the first match it sets kind Gif, copies the six signature
 * bytes into the detail, and reads width and height from the two little-endian 16-bit fields that
 * follow. The last test runs the whole ProbeFile chain.
 */
#include <gtest/gtest.h>

#include <string>

#include "probe/ProbeGif.h"
#include "probe/Scan.h"
#include "tests/support/ImageBytes.h"

namespace {

// A fresh ImageFacts has kind None, so a refused buffer reads as None.
ImageFacts Probe(const Bytes& file) {
    ImageFacts facts;
    ProbeGif(HeaderOf(file), facts);
    return facts;
}

// "GIF89a", width 320, height 240: a signature and its screen size, ten bytes.
const Bytes kAtStart{0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x40, 0x01, 0xF0, 0x00};

TEST(ProbeGif, TenBytesAreNotSearchedElevenAre) {
    // Signature and size fill all ten bytes, but the probe wants one more. With eleven, 40 01
    // reads as 0x0140 = 320 and F0 00 as 240.
    EXPECT_EQ(Probe(kAtStart).kind, ImageKind::None);

    Bytes eleven = kAtStart;
    eleven.Add({0x00});
    const ImageFacts facts = Probe(eleven);
    EXPECT_EQ(facts.kind, ImageKind::Gif);
    EXPECT_EQ(facts.detail, "GIF89a");
    EXPECT_EQ(facts.width, 320);
    EXPECT_EQ(facts.height, 240);
}

TEST(ProbeGif, FindsASignatureBehindOtherBytes) {
    Bytes file;
    file.Fill(128, 0x41).Add({0x47, 0x49, 0x46, 0x38, 0x37, 0x61, 0x0A, 0x00, 0x0B, 0x00});
    // Fill grows the file to 139 bytes, as asserted below, and Prefix hands the probe only 138.
    // The signature at 128 needs bytes up to 138, so it is not seen.
    EXPECT_EQ(Probe(file.Fill(1, 0x00).Prefix(138)).kind, ImageKind::None);

    const ImageFacts facts = Probe(file);
    ASSERT_EQ(file.size(), 139u);
    EXPECT_EQ(facts.kind, ImageKind::Gif);
    EXPECT_EQ(facts.detail, "GIF87a");
    EXPECT_EQ(facts.width, 10);
    EXPECT_EQ(facts.height, 11);
}

TEST(ProbeGif, LastPositionSearchedInAFullBufferIs1013) {
    // At 1013 the signature and sizes end at 1022 and padding reaches 1024, so 1013 is count minus
    // 11. At 1014 they end the buffer with no byte to spare.
    for (const int at : {1013, 1014}) {
        Bytes file;
        file.Fill(static_cast<std::size_t>(at), 0x00).Text("GIF87a").U16le(1).U16le(2);
        file.Fill(1024 - file.size(), 0x00);
        EXPECT_EQ(Probe(file).kind, at == 1013 ? ImageKind::Gif : ImageKind::None) << at;
    }
}

TEST(ProbeGif, SignatureIsCaseExactAndOnlyTwoVersions) {
    for (const char* signature : {"GIF88a", "gif89a", "GIF89A", "Gif87a", "GIF8 a", "GIF87"}) {
        Bytes file;
        file.Text(signature).Fill(12, 0x01);
        EXPECT_EQ(Probe(file).kind, ImageKind::None) << signature;
    }
}

TEST(ProbeGif, TheFirstSignatureWinsAndTheDetailIsSixBytes) {
    Bytes file;
    // The first "GIF" has no version after it, so the match is at offset 3. Its 0xFFFF sizes read
    // as 65535, and the later GIF87a of 5 by 6 is never reached.
    file.Text("GIFGIF89a").U16le(0xFFFF).U16le(0xFFFF).Text("GIF87a").U16le(5).U16le(6);
    file.Fill(4, 0);
    const ImageFacts facts = Probe(file);
    EXPECT_EQ(facts.detail, "GIF89a");
    EXPECT_EQ(facts.width, 65535);
    EXPECT_EQ(facts.height, 65535);
}

TEST(ProbeGif, ASignaturePastCountIsNotSeen) {
    HeaderBuffer header = HeaderOf(Gif("GIF89a", 4, 4));
    header.count = 10;  // the bytes behind count are another file's
    ImageFacts facts;
    ProbeGif(header, facts);
    EXPECT_EQ(facts.kind, ImageKind::None);
    EXPECT_EQ(facts.detail, "");
}

TEST(ProbeGif, RunsOnlyWhenNoBitmapWasFoundAndBeforeTheJpegProbe) {
    Bytes file = Gif("GIF87a", 9, 7);
    // A JFIF start follows the GIF bytes, yet ProbeFile returns 0 with the GIF's facts.
    file.Add({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10}).Text(std::string("JFIF\0\1\2", 7));
    ImageFacts facts;
    EXPECT_EQ(ProbeFile(HeaderOf(file), facts, RegularFile()), 0);
    EXPECT_EQ(facts.kind, ImageKind::Gif);
    EXPECT_EQ(facts.detail, "GIF87a");
    EXPECT_EQ(facts.width, 9);
    EXPECT_EQ(facts.height, 7);
}

}  // namespace
