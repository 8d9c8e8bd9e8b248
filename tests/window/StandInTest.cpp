#include <gtest/gtest.h>

#include <cerrno>

#include "src/Unit1.h"
#include "vcl/DisplayText.h"
#include "vcl/FormDescription.h"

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
