#include <gtest/gtest.h>

#include <string>

#include "probe/TextFold.h"

namespace {

TEST(IsListedName, ListsTheFourExtensionsInAnyLetterCase) {
    for (const char* name :
         {"a.gif", "a.GIF", "b.Bmp", "C.JPG", "c.jpg", "d.jpeg", "D.JPEG", "e.JpEg", "x.gIf",
          ".gif", ".JPEG", "archive.tar.bmp", "\x83\x65\x83\x58\x83\x67.jpg",
          "\xE5\x86\x99\xE7\x9C\x9F.Jpg", "tab\there.gif", "\xFF.bmp"}) {
        EXPECT_TRUE(IsListedName(name)) << name;
    }
}

TEST(IsListedName, RefusesEveryOtherEnding) {
    for (const char* name :
         {"", "gif", "GIF", "JPG", "JPEG", ".gi", "a.jpe", "a.jpex", "a.gif.bak", "a.tif", "agif",
          "a_gif", "a.png", "a.gif ", "a.jp eg", "a.JPG.", "a,bmp"}) {
        EXPECT_FALSE(IsListedName(name)) << name;
    }
}

// Only a to z fold: a byte 0x80 above a capital, or a letter with its 0x20
// bit cleared the wrong way, is not that capital.
TEST(IsListedName, FoldsOnlyTheLettersAToZ) {
    for (const std::string& name : {std::string("a.\xC7\xC9\xC6"),
                                    std::string("a\xAE"
                                                "GIF"),
                                    std::string("a.\xE7\xE9\xE6"), std::string("a\x0EGIF"),
                                    std::string("a.GI\x06"), std::string("a.gi\x46\x20")}) {
        EXPECT_FALSE(IsListedName(name)) << name;
    }
}

}  // namespace
