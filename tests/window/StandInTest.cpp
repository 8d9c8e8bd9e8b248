#include <gtest/gtest.h>
#include <iconv.h>

#include <QStringDecoder>
#include <QUtf8StringView>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "src/Unit1.h"
#include "vcl/FormDescription.h"
#include "win32/DisplayText.h"

TEST(EInOutErrorTest, SystemErrorsGetTheirMessages) {
    struct Case {
        int errnum;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {ENOENT, 2, "ﾌｧｲﾙが見つかりません"},
        {ENOTDIR, 3, "不正なﾌｧｲﾙ名です"},
        {ENAMETOOLONG, 3, "不正なﾌｧｲﾙ名です"},
        {EMFILE, 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
        {ENFILE, 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
        {EACCES, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
        {EPERM, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
        {ENOSPC, 101, "ﾃﾞｨｽｸがいっぱいです"},
        {EIO, EIO, "I/O ｴﾗｰ (5)"},
        {EINTR, EINTR, "I/O ｴﾗｰ (4)"},
        {ENETDOWN, ENETDOWN, "I/O ｴﾗｰ (100)"},
    };
    for (const Case& c : cases) {
        const EInOutError error = EInOutError::FromErrno(c.errnum);
        EXPECT_EQ(error.ErrorCode(), c.code) << c.errnum;
        EXPECT_EQ(error.Message(), c.message) << c.errnum;
    }
    EXPECT_EQ(EInOutError(100).Message(), "ﾌｧｲﾙの末尾以降を読み込みました");
    EXPECT_EQ(EInOutError(106).Message(), "入力値が数値ではありません");
}

TEST(ApplicationTitleTest, IsTheProgramNameUpToItsFirstDotWithTheRestInLowerCase) {
    EXPECT_EQ(ApplicationTitleFromPath("C:/APPS/VIEWER.EXE"), "Viewer");
    EXPECT_EQ(ApplicationTitleFromPath("/usr/bin/morelle"), "morelle");
    EXPECT_EQ(ApplicationTitleFromPath("build/MoRelle.v2.bin"), "Morelle");
    EXPECT_EQ(ApplicationTitleFromPath("x"), "x");
}

TEST(DisplayTextTest, NamesShowDecodedButNeverEmpty) {
    EXPECT_EQ(DisplayText("photo.jpg").toStdString(), "photo.jpg");
    EXPECT_EQ(DisplayText("写真.jpg").toStdString(), "写真.jpg");
    EXPECT_EQ(DisplayText("\x83\x41\x83\x61.jpg").toStdString(), "アヂ.jpg");
    const QString latin = DisplayText("\xff\xfe.gif");
    EXPECT_EQ(latin.size(), 6);
    EXPECT_EQ(latin.toLatin1().toStdString(), "\xff\xfe.gif");
}

// Decoded in one process in this order, twice over: a name that decodes as
// nothing comes first and again between the others, and must not change how
// any later name reads.
TEST(DisplayTextTest, EachNameDecodesOnItsOwnWhateverCameBefore) {
    const std::string neither = "bad\xff\xfe\x80.jpg";
    struct Case {
        std::string bytes;
        const char* shown;  // null: one character per byte
    };
    const Case cases[] = {
        {neither, nullptr},
        {"photo.jpg", "photo.jpg"},
        {"写真.jpg", "写真.jpg"},
        {"\xb1\xd9\xca\xde\xd1.gif", "ｱﾙﾊﾞﾑ.gif"},
        {"\x83\x5c\x81\x5b\x83\x58\x95\x5c\x8e\xa6.bmp", "ソース表示.bmp"},
        {"\x83\x5b\x83\x8d.jpg", "ゼロ.jpg"},
        {neither, nullptr},
        {"\x83\x54\x83\x75", "サブ"},
        {"\x87\x40\x81\x60.gif", "①～.gif"},
        {"\xc3\xa9t\xc3\xa9.jpg", "été.jpg"},  // also CP932 (ﾃｩtﾃｩ): UTF-8 wins
        {"\xef\xbb\xbf"
         "bom.gif",
         "\xef\xbb\xbf"
         "bom.gif"},
        {"cut\x83", nullptr},
        {"\xe5\x86", "蜀"},  // UTF-8 cut short, whole in CP932
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            const QString text = DisplayText(c.bytes);
            if (c.shown != nullptr) {
                EXPECT_EQ(text.toStdString(), c.shown) << c.bytes;
            } else {
                EXPECT_EQ(text.size(), static_cast<qsizetype>(c.bytes.size())) << c.bytes;
                EXPECT_EQ(text.toLatin1().toStdString(), c.bytes);
            }
        }
    }
}

// The C library's own CP932 conversion of the whole string, or nothing when
// it does not convert whole.
std::optional<std::string> LibraryCp932(const std::string& bytes) {
    iconv_t converter = iconv_open("UTF-8", "CP932");
    std::string utf8(3 * bytes.size() + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* out = utf8.data();
    std::size_t outLeft = utf8.size();
    const std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    utf8.resize(utf8.size() - outLeft);
    return utf8;
}

// Every code of one byte and of two, alone and between ASCII letters, reads
// as the library converts the whole string, or byte by byte where it does
// not convert (texts that are valid UTF-8 aside).
TEST(DisplayTextTest, ShiftJisReadsAsTheLibraryConvertsIt) {
    for (unsigned code = 1; code < 0x10000; ++code) {
        std::string bytes;
        if (code >= 0x100) {
            bytes.push_back(static_cast<char>(code >> 8));
        }
        bytes.push_back(static_cast<char>(code & 0xFF));
        for (const std::string& text : {bytes, "a" + bytes + "b" + bytes}) {
            if (QUtf8StringView(text).isValidUtf8()) {
                continue;
            }
            const std::optional<std::string> expected = LibraryCp932(text);
            const QString shown = DisplayText(text);
            if (expected) {
                ASSERT_EQ(shown.toStdString(), *expected) << std::hex << code;
            } else {
                ASSERT_EQ(shown,
                          QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())))
                    << std::hex << code;
            }
        }
    }
}

// What a name shows as, from the toolkit's own UTF-8 reading (a leading
// byte-order mark kept) and the library's CP932 conversion, byte by byte
// where neither reads it.
QString ExpectedText(const std::string& bytes) {
    if (QUtf8StringView(bytes).isValidUtf8()) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    if (const std::optional<std::string> cp932 = LibraryCp932(bytes)) {
        return QString::fromStdString(*cp932);
    }
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Every sequence of one, two and three bytes led by a byte that may begin a
// UTF-8 character (well formed, overlong, a surrogate, cut short, or with a
// byte out of place) and characters of four bytes and their faults, alone
// and between ASCII letters, read as the toolkit and the library read them,
// each decoded into the room the one before it left.
TEST(DisplayTextTest, Utf8ReadsAsTheToolkitReadsIt) {
    std::vector<std::string> sequences;
    for (unsigned first = 0; first < 0x100; ++first) {
        sequences.push_back(std::string(1, static_cast<char>(first)));
        for (unsigned second = 0; second < 0x100 && first >= 0xC0; ++second) {
            sequences.push_back({static_cast<char>(first), static_cast<char>(second)});
            for (unsigned third = 0x7F;
                 third <= 0xC0 && first >= 0xE0 && second >= 0x80 && second < 0xC0; ++third) {
                sequences.push_back({static_cast<char>(first), static_cast<char>(second),
                                     static_cast<char>(third)});
            }
        }
    }
    for (const char* four : {"\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf", "\xf4\x90\x80\x80",
                             "\xf0\x80\x80\x80", "\xf0\x9f\x98", "\xef\xbf\xbe\xef\xbf\xbf"}) {
        sequences.push_back(four);
    }
    QString shown;
    for (const std::string& bytes : sequences) {
        for (const std::string& text : {"a" + bytes + "b" + bytes, bytes}) {
            DisplayTextInto(text, shown);
            ASSERT_EQ(shown, ExpectedText(text))
                << QByteArray::fromStdString(text).toHex().toStdString();
            ASSERT_EQ(DisplayText(text), shown);
        }
    }
}

// A row has room for a subitem in each of its list's columns; more go on
// past that room, and every text reads back whole.
TEST(ListItemsTest, ARowKeepsEverySubitemWhateverItsListsColumns) {
    const auto text = [](int i) { return "subitem " + std::to_string(i) + std::string(40, '.'); };
    for (const int columns : {0, 1, 3, 6}) {
        TListView list;
        for (int c = 0; c < columns; ++c) {
            list.Columns()->Add();
        }
        for (int rows = 0; rows < 2; ++rows) {
            TListItem* row = list.Items()->Add();
            row->setCaption("name");
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(row->SubItems()->Add(text(i)), i);
            }
        }
        for (int r = 0; r < 2; ++r) {
            const TListItem* row = list.Items()->Item(r);
            ASSERT_EQ(row->SubItems()->Count(), 5) << columns;
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(row->SubItems()->Strings(i), text(i)) << columns;
                EXPECT_EQ(row->ColumnText(i + 1), text(i)) << columns;
            }
            EXPECT_EQ(row->ColumnText(0), "name");
            EXPECT_EQ(row->ColumnText(6), "");
            EXPECT_THROW(row->SubItems()->Strings(5), Exception);
        }
    }
}

// A row's texts share one block: a text given from the row's own texts, a
// subitem before the caption and a caption set again all read back whole.
TEST(ListItemsTest, ARowsOwnTextsCanBeGivenBackToIt) {
    TListView list;
    TListItem* row = list.Items()->Add();
    row->SubItems()->Add("first");
    EXPECT_EQ(row->Caption(), "");
    row->setCaption(std::string(300, 'n'));
    row->SubItems()->Add(row->Caption());
    row->SubItems()->Add(row->SubItems()->Strings(0));
    row->setCaption(row->SubItems()->Strings(2));
    EXPECT_EQ(row->Caption(), "first");
    EXPECT_EQ(row->SubItems()->Count(), 3);
    EXPECT_EQ(row->SubItems()->Strings(0), "first");
    EXPECT_EQ(row->SubItems()->Strings(1), std::string(300, 'n'));
    EXPECT_EQ(row->SubItems()->Strings(2), "first");
}

TEST(FormDescriptionTest, ReadsObjectsValuesAndCollections) {
    const StoredObject form = ParseFormDescription(
        "object F: TF\n  N = -12\n  S = 'it''s'\n  I = [a, b]\n  C = <\n  item\n  X = 1\n"
        "  end>\n  object L: TLabel\n  end\nend\n");
    EXPECT_EQ(form.name, "F");
    ASSERT_EQ(form.properties.size(), 4u);
    EXPECT_EQ(form.properties[0].second.Integer(), -12);
    EXPECT_EQ(form.properties[1].second.String(), "it's");
    EXPECT_EQ(form.properties[2].second.members, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(form.properties[3].second.items.size(), 1u);
    ASSERT_EQ(form.children.size(), 1u);
    EXPECT_EQ(form.children[0].className, "TLabel");
}

TEST(FormDescriptionTest, ABrokenLayoutIsAnExceptionNamingTheLine) {
    const char* broken[] = {"", "object F: TF\n", "object F: TF\n  A = 'open\nend\n",
                            "object F: TF\n  A =\nend\n", "object F: TF\nend\nmore"};
    for (const char* text : broken) {
        EXPECT_THROW(ParseFormDescription(text), Exception) << text;
    }
    try {
        ParseFormDescription("object F: TF\n  A = 1\n  B = ]\nend\n");
        FAIL();
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find("line 3"), std::string::npos) << error.Message();
    }
}

namespace {

class FormWithoutLayout : public TForm {
  public:
    FormWithoutLayout() : TForm(":/no-such.form", {}) {}
};

}  // namespace

TEST(CreateFormTest, AFailedConstructionLeavesTheReferenceNullAndGoesOn) {
    FormWithoutLayout* form = nullptr;
    EXPECT_THROW(Application->CreateForm(form), Exception);
    EXPECT_EQ(form, nullptr);
}
