// Every prefix of each well-formed fixture, as a file of its own: the scan
// reads it, ends, and writes the row that exactly those bytes give. The
// expected values are worked out from where each field lies.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

#include "probe/Scan.h"
#include "tests/probe/ScanRecorder.h"
#include "tests/support/ImageBytes.h"

namespace {

struct Facts {
    int width;
    int height;
    std::string detail;
};

const Facts kNothing{0, 0, ""};

struct Fixture {
    const char* name;
    const char* extension;
    Bytes file;
    std::function<Facts(int count)> factsOf;
};

// A bitmap field counts only when it lies wholly before count.
int Field(int count, int offset, int size, int value) {
    return offset + size <= count ? value : 0;
}

Facts BitmapFacts(int count, std::uint32_t headerSize, const char* variant, int width, int height) {
    if (count < 2) {
        return kNothing;
    }
    const bool sizeRead = count >= 18;
    const std::string detail = sizeRead ? variant : "BMP(OS/2)";
    if (sizeRead && headerSize == 12) {
        return {Field(count, 18, 2, width), Field(count, 20, 2, height), detail};
    }
    return {Field(count, 18, 4, width), Field(count, 22, 4, height), detail};
}

Facts JpegFacts(const Bytes& file, int count) {
    // A read yields the byte, or -1 at the end of the prefix.
    const auto read = [&file, count](int at) {
        return at < count ? int{file[static_cast<std::size_t>(at)]} : -1;
    };
    const auto dimension = [&read](int at) { return (read(at) * 256 + read(at + 1)) & 0xFFFF; };
    if (count < 12) {
        return kNothing;  // the start signature and identifier need 12 bytes
    }
    if (count == 12) {
        return {0, 0, "JPEG(JFIF01ff)"};
    }
    if (count <= 90) {
        return {0, 0, "JPEG(JFIF0102)"};  // ends before the frame code is read
    }
    return {dimension(96), dimension(94), "JPEG(JFIF0102)"};
}

std::vector<Fixture> Fixtures() {
    Bytes gifBehind;
    gifBehind.Fill(128, 'A').Add(Gif("GIF89a", 300, 200));
    const Bytes jpeg = Jpeg::Typical();
    return {
        {"bmp40", "bmp", Bitmap(40, 640, -480),
         [](int n) { return BitmapFacts(n, 40, "BMP(Windows3)", 640, -480); }},
        {"bmp12", "BMP", Bitmap(12, 320, 200),
         [](int n) { return BitmapFacts(n, 12, "BMP(OS/2)", 320, 200); }},
        {"bmp124", "jpg", Bitmap(124, 800, 600),
         [](int n) { return BitmapFacts(n, 124, "BMP(Windows5)", 800, 600); }},
        {"bmp108", "gif", Bitmap(108, 1, 2),
         [](int n) { return BitmapFacts(n, 108, "BMP(Windows4)", 1, 2); }},
        {"gif87", "gif", Gif("GIF87a", 10, 11),
         [](int n) {
             return n >= 11 ? Facts{10, 11, "GIF87a"} : kNothing;
         }},
        {"gifbehind", "GIF", gifBehind,
         [](int n) {
             return n >= 139 ? Facts{300, 200, "GIF89a"} : kNothing;
         }},
        {"jpeg", "jpeg", jpeg, [jpeg](int n) { return JpegFacts(jpeg, n); }},
    };
}

std::string PrefixName(const Fixture& fixture, std::size_t count) {
    char number[8];
    std::snprintf(number, sizeof number, "%04zu", count);
    return std::string(fixture.name) + "-" + number + "." + fixture.extension;
}

TEST(Truncation, EveryPrefixScansToTheRowOfItsOwnBytes) {
    for (const Fixture& fixture : Fixtures()) {
        TempFolder folder;
        for (std::size_t count = 0; count <= fixture.file.size(); ++count) {
            folder.Write(PrefixName(fixture, count), fixture.file.Prefix(count));
        }
        RowRecorder list;
        Scan(folder, list);
        EXPECT_EQ(list.rows.size(), fixture.file.size() + 1) << fixture.name;
        for (std::size_t count = 0; count <= fixture.file.size(); ++count) {
            const std::string name = PrefixName(fixture, count);
            const RowRecorder::Row* row = list.Find(name);
            ASSERT_NE(row, nullptr) << name;
            const Facts facts = fixture.factsOf(static_cast<int>(count));
            const RowRecorder::Row expected = {name, Six(static_cast<long long>(count)),
                                               Six(facts.width), std::to_string(facts.height),
                                               facts.detail};
            EXPECT_EQ(*row, expected);
        }
    }
}

// The same prefixes with the rest of the file still in the buffer behind
// count, as the bytes of an earlier, longer file would be.
TEST(Truncation, NoProbeUsesAByteAtOrPastCount) {
    for (const Fixture& fixture : Fixtures()) {
        if (std::string(fixture.name) == "jpeg") {
            continue;
        }
        const HeaderBuffer full = HeaderOf(fixture.file);
        for (int count = 0; count <= full.count; ++count) {
            HeaderBuffer header = full;
            header.count = count;
            ImageFacts facts;
            ProbeHeader(header, facts);
            const Facts expected = fixture.factsOf(count);
            EXPECT_EQ(facts.width, expected.width) << fixture.name << " " << count;
            EXPECT_EQ(facts.height, expected.height) << fixture.name << " " << count;
            EXPECT_EQ(facts.detail, expected.detail) << fixture.name << " " << count;
        }
    }
}

}  // namespace
