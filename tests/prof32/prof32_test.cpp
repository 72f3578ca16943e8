#include "prof32/prof32.h"

#include "common/owner.h"
#include "common/path.h"
#include "tests/support/faults.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

namespace {

constexpr char kSection[] = "Lumivane Test";

std::string InWindowsDirectory(const char* name)
{
    char folder[MAX_PATH];
    GetWindowsDirectoryA(folder, MAX_PATH);
    return JoinPath(folder, name);
}

std::string ValueIn(const std::string& file, const char* key)
{
    char value[64];
    GetPrivateProfileStringA(kSection, key, "none", value, sizeof value, file.c_str());
    return value;
}

class Settings : public testing::Test {
protected:
    const std::string private_ = InWindowsDirectory("ORVLUM.INI");
    const std::string public_ = InWindowsDirectory("WIN.INI");
    const std::string personal_ = JoinPath(std::getenv("APPDATA"), "Lumivane\\ORVLUM.INI");

    void TearDown() override
    {
        for (const std::string& file : {private_, public_, personal_})
            WritePrivateProfileStringA(kSection, nullptr, nullptr, file.c_str());
    }
};

TEST_F(Settings, IntegersAreReadUpToTheFirstOtherCharacter)
{
    for (const auto& [text, value] :
         {std::pair{"12abc", 12}, {"-5", -5}, {"+7", 7}, {"abc", 0}, {"", 65535}}) {
        ASSERT_TRUE(WriteProStr(kSection, "n", text));
        EXPECT_EQ(GetProInt(kSection, "n"), value) << text;
    }
    EXPECT_EQ(GetProInt(kSection, "missing"), 65535);
}

TEST_F(Settings, IntegersAreWrittenSignedOrUnsignedAndTheSignedMarkerDeletes)
{
    for (const auto& [value, isSigned, text] : {std::tuple{-2, TRUE, "-2"},
                                                {-2, FALSE, "4294967294"},
                                                {65535, FALSE, "65535"},
                                                {65535, TRUE, "none"}}) {
        ASSERT_TRUE(WriteProInt(kSection, "n", value, isSigned));
        EXPECT_EQ(ValueIn(private_, "n"), text);
    }
    WriteProInt(kSection, "n", -2, FALSE);
    EXPECT_EQ(GetProInt(kSection, "n"), -2) << "what was written unsigned comes back with the same bits";
}

TEST_F(Settings, TextIsCutToOneSharedBuffer)
{
    WriteProStr(kSection, "long", std::string(400, 'x').c_str());
    WriteProStr(kSection, "alias", "long");
    const char* const first = GetProStr(kSection, "alias");
    EXPECT_EQ(GetProStr(kSection, first), first);
    EXPECT_EQ(first, std::string(255, 'x'));
    EXPECT_STREQ(GetProStr(kSection, "missing"), "");
}

TEST_F(Settings, ThePublicFlagChoosesTheFile)
{
    EXPECT_FALSE(SetPublic(TRUE));
    WriteProStr(kSection, "key", "public");
    EXPECT_TRUE(SetPublic(FALSE));
    WriteProStr(kSection, "key", "private");
    EXPECT_EQ(ValueIn(public_, "key"), "public");
    EXPECT_EQ(ValueIn(private_, "key"), "private");
}

HANDLE WINAPI DenyAccess(const char*, DWORD, DWORD, SECURITY_ATTRIBUTES*, DWORD, DWORD, HANDLE)
{
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
}

TEST_F(Settings, AnAccountThatCannotWriteTheWindowsDirectoryUsesItsApplicationData)
{
    const ImportPatch create{"CreateFileA", DenyAccess, "prof32"};
    EXPECT_TRUE(WriteProStr(kSection, "key", "mine"));
    EXPECT_STREQ(GetProStr(kSection, "key"), "mine");
    EXPECT_EQ(ValueIn(personal_, "key"), "mine");
    EXPECT_EQ(ValueIn(private_, "key"), "none");
}

TEST(BinaryFile, IsReadUpToTheCountOrItsEnd)
{
    char buffer[8] = "";
    EXPECT_EQ(ReadBinary("a.bin", buffer, 8), 0u);
    ASSERT_TRUE(WriteBinary("a.bin", "ab\ncd", 5));
    EXPECT_EQ(ReadBinary("a.bin", buffer, 2), 2u);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(ReadBinary("a.bin", buffer, 8), 5u);
    EXPECT_STREQ(buffer, "ab\ncd");
    EXPECT_EQ(ReadBinary("a.bin", nullptr, 8), 4u);
}

TEST(BinaryFile, AFailedWriteLeavesTheOldFileAsItWas)
{
    PutTextFile("a.bin", "old");
    for (int step = 1; step <= 3; ++step) {
        const FailingWrite fault{step};
        EXPECT_FALSE(WriteBinary("a.bin", "new data", 8));
        EXPECT_EQ(FileText("a.bin"), "old");
        EXPECT_EQ(FilesHere(), std::vector<std::string>{"a.bin"});
    }
    EXPECT_FALSE(WriteBinary("nowhere\\a.bin", "new", 3));
}

TEST(Exports, KeepTheirOrdinals)
{
    const OwnedLibrary library{LoadLibraryA("prof32.dll")};
    int ordinal = 0;
    for (const char* name : {"DllMain", "GetProInt", "GetProStr", "ReadBinary", "SetPublic", "WriteBinary",
                             "WriteProInt", "WriteProStr"}) {
        ASSERT_TRUE(GetProcAddress(library.Get(), name)) << name;
        EXPECT_EQ(GetProcAddress(library.Get(), MAKEINTRESOURCEA(++ordinal)),
                  GetProcAddress(library.Get(), name))
            << name;
    }
}

} // namespace
