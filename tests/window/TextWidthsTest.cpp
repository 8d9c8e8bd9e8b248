// The list measures every text as wide as the direct measurement in its
// font gives it (ASCII from the characters' unrounded advances, summed and
// rounded up; anything else decoded and shaped whole), and the widest text
// of a column comes out the same whatever order the texts arrive in, though
// most non-ASCII texts are then only estimated, and texts that shape alike
// are shaped once.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ShiftJisKanji.h"
#include "vcl/FontNames.h"
#include "vcl/TextWidths.h"
#include "win32/DisplayText.h"

namespace {

constexpr int kMargin = 8;

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// The width as measured directly, text by text.
int DirectWidth(const QFont& font, const std::string& text) {
    if (!IsAscii(text)) {
        return QFontMetrics(font).horizontalAdvance(DisplayText(text)) + kMargin;
    }
    const QFontMetricsF metrics(font);
    qreal width = 0;
    for (const char c : text) {
        width += metrics.horizontalAdvance(QChar(c));
    }
    return static_cast<int>(std::ceil(width)) + kMargin;
}

// Names of each kind: ASCII, Shift-JIS, bytes valid in no encoding (shown
// one character per byte, C1 controls, the soft hyphen and the character at
// which a measurement stops among them), UTF-8 with marks and with joined
// script, of four bytes a character and led by a byte-order mark, pairs a
// font kerns, and the kinds mixed.
std::vector<std::string> NamedTexts() {
    return {
        "IMG_000123.jpg",
        "a\tb.gif",
        "AVAWAYTo.bmp",
        "\x83\x5c\x81\x5b\x83\x58\x95\x5c\x8e\xa6.bmp",
        "\xb1\xd9\xca\xde\xd1.gif",
        "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b.jpg",
        "bad\xff\xfe\x80.jpg",
        "\x80\x81\x85\x8d\x9b\x9d\x9f\xa0\xa9\xbf\xc0\xd7\xe9\xf7\xff.JPG",
        "soft\xad hyphen\xff.gif",
        "ends in a soft hyphen\xff\xad",
        "stops\x9chere\xff.bmp",
        "tab\t\xff\xfe.bmp",
        "\xff\x81\x7f AVAVAVAV Tototo WAWAWA.jpeg",
        "caf\xc3\xa9 e\xcc\x81 \xe2\x80\x8d.gif",
        "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d.jpg",
        "IMG_\x83\x5c\x81\x5b_0001 and more ASCII.jpg",
        "mixed \x83\x5c bytes \xff\xfe\xa0\xad\x85 ASCII.bmp",
        "\xffT0V0A0Y0L0.gif",
        "\xffT1V7A4Y1L7.gif",
        "\xff"
        "1111 7777 4444.gif",
        "\xff"
        "0000 0000 0000.gif",
        "\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89 1234 \xe3\x80\x87.jpg",
        "\xe4\xb8\x83\xe5\x85\xab\xe4\xb9\x9d 0000 \xe3\x80\x87.jpg",
        "\xf0\x9f\x93\xb7 four-byte UTF-8 \xe5\x86\x99.jpg",
        "\xef\xbb\xbf"
        "led by a byte-order mark.gif",
        // UTF-8 read without a decoded copy: joined script at either end and
        // beside the character at which a measurement stops, that character
        // followed by UTF-8 and by bytes that make the whole Latin-1, a
        // control, a surrogate, and a mark on a letter of a joined script.
        "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 to \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85",
        "caf\xc3\xa9 \xd8\xb3\xd9\x84\xc2\x9c\xd8\xa7\xd9\x85 after.jpg",
        "\xd7\xa9\xd7\x95\xd7\xa9\xd7\x95\xd7\xa9\xd7\x95\xd7\xa9\xd7\x95\xc2\x9c\xff.jpg",
        "\xce\xb1\xce\xb2\xc2\x9cWWWWWWWWWWWWWWWWWWWWWWWW.gif",
        "\xd0\xb4\xd0\xb0\t\xd1\x87\xd0\xb0.gif",
        "\xed\xa0\x80 surrogate \xe5\x86\x99.gif",
        "\xd8\xa8\xd9\x8e\xd8\xa7\xd8\xa8 \xd7\xa9\xd6\xb8\xd7\x9c\xd7\x95\xd6\xb9\xd7\x9d.gif",
    };
}

// A fixed sequence of pseudo-random numbers.
class Sequence {
  public:
    explicit Sequence(std::uint32_t seed) : state_(seed) {}
    std::uint32_t operator()() {
        state_ = state_ * 1103515245u + 12345u;
        return state_ >> 8;
    }

  private:
    std::uint32_t state_;
};

// Long names like those of a real folder: bytes from 0x20 to 0xFF (valid in
// no encoding) and Shift-JIS kanji among ASCII, of varied lengths.
std::vector<std::string> GeneratedTexts() {
    std::vector<std::string> texts;
    Sequence next(12345u);
    for (int i = 0; i < 300; ++i) {
        std::string text = "\xff";
        const std::size_t length = 20 + next() % 230;
        while (text.size() < length) {
            if (i % 3 == 0) {
                text.push_back(static_cast<char>(0x88 + next() % 0x18));
                text.push_back(static_cast<char>(0x40 + next() % 0x3F));
                text.push_back(static_cast<char>('a' + next() % 26));
                continue;
            }
            const auto byte = static_cast<char>(0x20 + next() % 0xE0);
            text.push_back(byte == '/' ? 'A' : byte);
        }
        texts.push_back(i % 3 == 0 ? text.substr(1) + ".jpg" : text + ".gif");
    }
    return texts;
}

// Names of the makes that put many names near the widest: one form with a
// number (Shift-JIS 写真NNNNN.gif), kanji of one width, one byte repeated,
// Shift-JIS lead bytes without their trail, scripts mixed, lengths from 10
// to 255 bytes. Texts that differ only in digits or in ideographs of one
// width are shaped once, so each text here has others that shape alike.
std::vector<std::string> NamesOfOneMake() {
    std::vector<std::string> texts;
    Sequence next(777u);
    const char* const pieces[] = {
        "photo",
        "caf\xc3\xa9",
        "\xce\xb1\xce\xb2",
        "\xd0\xb4\xd0\xb0",
        "\xd7\xa9\xd7\x9c",
        "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85",
        "\xe3\x81\x97\xe3\x82\x83",
        "\xe5\x86\x99",
        "07",
        "_",
    };
    for (int i = 0; i < 60; ++i) {
        const std::string number = std::to_string(i * 7919 % 100000);
        texts.push_back("\x8e\xca\x90\x5e" + std::string(5 - number.size(), '0') + number + ".gif");
        std::string equal;
        for (int k = 0; k < 12; ++k) {
            equal += ShiftJisKanji(next());
        }
        texts.push_back(equal + ".jpg");
        texts.push_back(number + "\x81\x7f\xff" +
                        std::string(240 - number.size(), static_cast<char>(0x80 + i % 100)) +
                        ".gif");
        std::string lead = number;
        while (lead.size() < 40 + next() % 200) {
            lead.push_back(static_cast<char>(0x81 + next() % 31));
            lead.push_back(static_cast<char>(0x20 + next() % 15));
        }
        texts.push_back(lead + ".bmp");
        std::string mixed = number;
        for (int k = 0; k < 8; ++k) {
            mixed += pieces[next() % std::size(pieces)];
        }
        texts.push_back(mixed + ".jpg");
        std::string varied = number + "\xff";
        const std::size_t length = 10 + next() % 242;
        while (varied.size() < length) {
            const auto byte = static_cast<char>(0x80 + next() % 0x80);
            varied.push_back(byte);
        }
        texts.push_back(varied + ".gif");
    }
    return texts;
}

// Every kind of text above.
std::vector<std::vector<std::string>> AllTexts() {
    return {NamedTexts(), GeneratedTexts(), NamesOfOneMake()};
}

// The list's own font and a font that kerns.
std::vector<QFont> Fonts() {
    QFont list;  // as the stored layout asks for it
    list.setFamilies(FontFamiliesFor("ＭＳ Ｐゴシック"));
    list.setPixelSize(12);
    QFont kerning("DejaVu Sans");
    kerning.setPixelSize(13);
    return {list, kerning};
}

// Against no widest yet, every text is measured in full.
TEST(TextWidths, EachTextIsAsWideAsTheDirectMeasurement) {
    for (const QFont& font : Fonts()) {
        TextWidths widths(font, kMargin);
        for (const std::vector<std::string>& texts : AllTexts()) {
            for (const std::string& text : texts) {
                EXPECT_EQ(widths.WidthIfWider(text, 0), DirectWidth(font, text))
                    << font.family().toStdString() << ": " << text;
            }
        }
    }
}

// Whatever the order, a text that may be the widest is measured exactly,
// one that may not is never said to be wider than the widest, and the
// widest comes out as the direct measurement's.
TEST(TextWidths, TheWidestIsTheSameInEveryOrder) {
    for (const QFont& font : Fonts()) {
        std::vector<std::string> texts;
        for (const std::vector<std::string>& kind : AllTexts()) {
            texts.insert(texts.end(), kind.begin(), kind.end());
        }
        int expected = 0;
        for (const std::string& text : texts) {
            expected = std::max(expected, DirectWidth(font, text));
        }
        std::vector<std::string> narrowFirst = texts;
        std::stable_sort(narrowFirst.begin(), narrowFirst.end(),
                         [&font](const std::string& a, const std::string& b) {
                             return DirectWidth(font, a) < DirectWidth(font, b);
                         });
        std::vector<std::string> wideFirst(narrowFirst.rbegin(), narrowFirst.rend());
        std::vector<std::string> reversed(texts.rbegin(), texts.rend());
        for (const std::vector<std::string>& order : {texts, reversed, narrowFirst, wideFirst}) {
            TextWidths widths(font, kMargin);
            int widest = 0;
            for (const std::string& text : order) {
                const int width = widths.WidthIfWider(text, widest);
                if (width > widest) {
                    EXPECT_EQ(width, DirectWidth(font, text)) << text;
                    widest = width;
                }
            }
            EXPECT_EQ(widest, expected) << font.family().toStdString();
        }
    }
}

// Each text on its own, against a widest just narrower than it and one just
// as wide: a text is never estimated narrower than a widest it exceeds, and
// never said to be wider than a widest it does not exceed.
TEST(TextWidths, NoTextHidesBehindItsEstimate) {
    for (const QFont& font : Fonts()) {
        TextWidths widths(font, kMargin);
        for (const std::vector<std::string>& texts : AllTexts()) {
            for (const std::string& text : texts) {
                const int direct = DirectWidth(font, text);
                EXPECT_EQ(widths.WidthIfWider(text, direct - 1), direct) << text;
                EXPECT_LE(widths.WidthIfWider(text, direct), direct) << text;
            }
        }
    }
}

}  // namespace
