#include "lvdesk/base/font_substitutes.h"
#include "prof32/prof32.h"

#include <gtest/gtest.h>

namespace {

TEST(FontSubstitutes, GoToThePrivateFileAndAnEmptyValueIsNone)
{
    SetPublic(TRUE);
    EXPECT_TRUE(WriteFontSubstitute("Lost Roman", "Arial"));
    SetPublic(FALSE);
    EXPECT_STREQ(GetProStr("Font Substitutions", "Lost Roman"), "Arial");
    EXPECT_EQ(GetFontSubstitute("Lost Roman"), "Arial");
    WriteFontSubstitute("Lost Roman", "");
    EXPECT_EQ(GetFontSubstitute("Lost Roman"), std::nullopt);
}

TEST(FontSubstitutes, AFaceNameIsTheKeyBracketsAndSemicolonsIncluded)
{
    for (const std::string name : {"Foo [Old]", "Bar; Condensed"}) {
        EXPECT_TRUE(WriteFontSubstitute(name, "Arial")) << name;
        EXPECT_STREQ(GetProStr("Font Substitutions", name.c_str()), "Arial") << name;
        EXPECT_EQ(GetFontSubstitute(name), "Arial") << name;
        WriteFontSubstitute(name, "");
    }
}

TEST(FontSubstitutes, ANameCannotWriteOtherEntries)
{
    const std::string name = "x\r\n[Injected]\r\nkey=1";
    WriteFontSubstitute(name, "Arial");
    EXPECT_EQ(GetFontSubstitute(name), "Arial");
    EXPECT_STREQ(GetProStr("Injected", "key"), "");
    WriteFontSubstitute(name, "");
}

} // namespace
