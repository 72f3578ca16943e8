#include "prof32/prof32.h"

#include "common/owner.h"
#include "common/path.h"
#include "common/text.h"
#include "tests/support/faults.h"
#include "tests/support/host.h"
#include "tests/support/import_patch.h"

#include <gtest/gtest.h>

#include <functional>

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

TEST_F(Settings, AWriteThatTheFileCannotHoldAsAskedIsRefusedAndChangesNothing)
{
    const std::string longest(32766, 'x');
    const std::string tooLong(32767, 'x');
    const std::string stored = "[Lumivane Test]\r\nkey=old\r\n";
    for (const auto& [what, write] : std::initializer_list<std::pair<const char*, std::function<BOOL()>>>{
             {"a value too long", [&] { return WriteProStr(kSection, "key", tooLong.c_str()); }},
             {"a value of 65,536",
              [&] { return WriteProStr(kSection, "key", std::string(65536, 'x').c_str()); }},
             {"a key too long", [&] { return WriteProStr(kSection, tooLong.c_str(), "new"); }},
             {"a section too long", [&] { return WriteProStr(tooLong.c_str(), "key", "new"); }},
             {"a value with a section in it",
              [&] { return WriteProStr(kSection, "key", "new\r\n[Planted]\r\nkey=new"); }},
             {"a value with a line feed", [&] { return WriteProStr(kSection, "key", "new\nother=1"); }},
             {"a key with a line break", [&] { return WriteProStr(kSection, "key\r\nother", "new"); }},
             {"a section with a line break",
              [&] { return WriteProStr("Lumivane Test]\r\n[Other", "key", "new"); }},
             {"no section", [&] { return WriteProStr(nullptr, "key", "new"); }},
             {"a value without a key", [&] { return WriteProStr(kSection, nullptr, "new"); }},
             {"an integer without a section or a key",
              [&] { return WriteProInt(nullptr, nullptr, 7, TRUE); }},
             {"an integer without a key", [&] { return WriteProInt(kSection, nullptr, 7, TRUE); }},
             {"the deleting integer without a key",
              [&] { return WriteProInt(kSection, nullptr, 65535, TRUE); }},
         }) {
        PutTextFile(private_, stored);
        EXPECT_FALSE(write()) << what;
        EXPECT_EQ(FileText(private_), stored) << what;
    }
    ASSERT_TRUE(WriteProStr(kSection, "key", longest.c_str()));
    char value[32768];
    EXPECT_EQ(GetPrivateProfileStringA(kSection, "key", "", value, sizeof value, private_.c_str()), 32766u)
        << "the longest value that fits";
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

// What the library sees as the Windows folder and as application data, inside the test's folder.
std::string gWindows, gAppData;

UINT WINAPI FakeWindowsDirectory(char* buffer, UINT size)
{
    return CopyText({buffer, size}, gWindows) ? static_cast<UINT>(gWindows.size()) : 0;
}

HRESULT WINAPI FakeFolderPath(HWND, int, HANDLE, DWORD, char* path)
{
    CopyText({path, MAX_PATH}, gAppData);
    return S_OK;
}

BOOL WINAPI RefuseWindowsFolder(const char* section, const char* key, const char* value, const char* file)
{
    if (std::string_view{file}.starts_with(gWindows)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return WritePrivateProfileStringA(section, key, value, file);
}

// The library of a program that has just started, with a Windows folder and application data of its own.
class FreshStart : Pinned {
public:
    FreshStart() = default;

    const char* Name() const { return name_.c_str(); }
    std::string Get(const char* section, const char* key) const
    {
        return Export<decltype(&GetProStr)>("GetProStr")(section, key);
    }
    bool Write(const char* section, const char* key, const char* value) const
    {
        return Export<decltype(&WriteProStr)>("WriteProStr")(section, key, value);
    }

private:
    template <class Function>
    Function Export(const char* name) const
    {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library_.Get(), name)));
    }

    static std::string Copy()
    {
        static int count = 0;
        gWindows = JoinPath(CurrentDirectory(), "windows");
        gAppData = JoinPath(CurrentDirectory(), "appdata");
        CreateDirectoryA(gWindows.c_str(), nullptr);
        CreateDirectoryA(gAppData.c_str(), nullptr);
        const std::string name = Format("start%d", ++count);
        CopyFileA((ProgramFolder() + "prof32.dll").c_str(), (name + ".dll").c_str(), FALSE);
        return name;
    }

    const std::string name_ = Copy();
    const OwnedLibrary library_{LoadLibraryA(JoinPath(CurrentDirectory(), name_ + ".dll").c_str())};
    const ImportPatch windows_{"GetWindowsDirectoryA", FakeWindowsDirectory, name_.c_str()};
    const ImportPatch appData_{"SHGetFolderPathA", FakeFolderPath, name_.c_str()};
};

int gFilesOpened = 0;

HANDLE WINAPI CountOpening(const char* path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                           DWORD disposition, DWORD flags, HANDLE model)
{
    ++gFilesOpened;
    return CreateFileA(path, access, share, security, disposition, flags, model);
}

TEST(PrivateFile, IsFoundOnceAStartWithoutMakingAnyFile)
{
    const FreshStart start;
    const ImportPatch count{"CreateFileA", CountOpening, start.Name()};
    PutTextFile("windows\\ORVLUM.INI", "");
    for (int i = 0; i < 48; ++i) {
        const std::string key = Format("RCOLOR%d", i);
        ASSERT_TRUE(start.Write("CustomColors", key.c_str(), "7"));
        ASSERT_EQ(start.Get("CustomColors", key.c_str()), "7");
    }
    EXPECT_EQ(gFilesOpened, 1) << "to see that the file can be written";
    EXPECT_EQ(FilesHere("windows"), std::vector<std::string>{"ORVLUM.INI"});
    EXPECT_EQ(FilesHere("appdata"), std::vector<std::string>{});
}

TEST(PrivateFile, OneThatCanOnlyBeReadIsReadAndCopiedWhereChangesAreKept)
{
    const std::string shared =
        "[Font Substitutions]\r\nArial=Liberation Sans\r\n[CustomColors]\r\nRCOLOR0=12\r\n";
    const FreshStart start;
    PutTextFile("windows\\ORVLUM.INI", shared);
    PutTextFile("windows\\ORVLUM.TMP", "somebody's file");
    SetFileAttributesA("windows\\ORVLUM.INI", FILE_ATTRIBUTE_READONLY);

    EXPECT_EQ(start.Get("CustomColors", "RCOLOR0"), "12");
    EXPECT_TRUE(start.Write("CustomColors", "GCOLOR0", "34"));
    EXPECT_EQ(start.Get("Font Substitutions", "Arial"), "Liberation Sans");
    EXPECT_EQ(start.Get("CustomColors", "GCOLOR0"), "34");
    EXPECT_EQ(FilesHere("windows"), (std::vector<std::string>{"ORVLUM.INI", "ORVLUM.TMP"}));
    EXPECT_EQ(FileText("windows\\ORVLUM.INI"), shared);
    EXPECT_EQ(FileText("windows\\ORVLUM.TMP"), "somebody's file");

    const std::string personal = "appdata\\Lumivane\\ORVLUM.INI";
    EXPECT_EQ(GetFileAttributesA(personal.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    char value[64];
    GetPrivateProfileStringA("Font Substitutions", "Arial", "", value, sizeof value,
                             JoinPath(CurrentDirectory(), personal).c_str());
    EXPECT_STREQ(value, "Liberation Sans");
    const FreshStart next;
    EXPECT_EQ(next.Get("CustomColors", "GCOLOR0"), "34") << "the account's own file is read from then on";
    SetFileAttributesA("windows\\ORVLUM.INI", FILE_ATTRIBUTE_NORMAL);
}

TEST(PrivateFile, TheFirstWriteMakesItInTheWindowsFolderOrWhereverItCan)
{
    {
        const FreshStart start;
        EXPECT_EQ(start.Get("CustomColors", "RCOLOR0"), "");
        EXPECT_TRUE(start.Write("CustomColors", "RCOLOR0", "1"));
        EXPECT_EQ(FilesHere("windows"), std::vector<std::string>{"ORVLUM.INI"});
        EXPECT_EQ(FilesHere("appdata"), std::vector<std::string>{});
        ASSERT_TRUE(DeleteFileA("windows\\ORVLUM.INI"));
    }
    const FreshStart start;
    const ImportPatch refuse{"WritePrivateProfileStringA", RefuseWindowsFolder, start.Name()};
    EXPECT_TRUE(start.Write("CustomColors", "RCOLOR0", "2"));
    EXPECT_EQ(start.Get("CustomColors", "RCOLOR0"), "2");
    EXPECT_EQ(FilesHere("windows"), std::vector<std::string>{});
    EXPECT_EQ(FilesHere("appdata\\Lumivane"), std::vector<std::string>{"ORVLUM.INI"});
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

// Another program that has the file open, as a backup or a synchronising program does.
OwnedFile OpenElsewhere(const char* path, DWORD access, DWORD sharing)
{
    return OwnedFile{
        CreateFileA(path, access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
}

TEST(BinaryFile, IsReadWhileAnotherProgramWritesIt)
{
    PutTextFile("a.bin", "abc");
    const OwnedFile writer = OpenElsewhere("a.bin", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer);
    char buffer[4] = "";
    EXPECT_EQ(ReadBinary("a.bin", buffer, 3), 3u);
    EXPECT_STREQ(buffer, "abc");
}

TEST(BinaryFile, IsWrittenWhereItIsWhenItCannotBeReplaced)
{
    PutTextFile("a.bin", "old contents");
    {
        const OwnedFile reader = OpenElsewhere("a.bin", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(reader);
        EXPECT_TRUE(WriteBinary("a.bin", "new", 3)) << "held open for reading";
        EXPECT_EQ(FileText("a.bin"), "new");
    }
    {
        const OwnedFile reader = OpenElsewhere("a.bin", GENERIC_READ, FILE_SHARE_READ);
        EXPECT_FALSE(WriteBinary("a.bin", "newer", 5)) << "held so that nobody may write";
        EXPECT_EQ(FileText("a.bin"), "new");
    }
    {
        // A folder in which only the file itself may be written.
        static constexpr auto refuseNewFiles = [](const char* path, DWORD access, DWORD sharing,
                                                  SECURITY_ATTRIBUTES* security, DWORD disposition,
                                                  DWORD flags, HANDLE model) WINAPI -> HANDLE {
            if (disposition == CREATE_NEW) {
                SetLastError(ERROR_ACCESS_DENIED);
                return INVALID_HANDLE_VALUE;
            }
            return ORIGINAL("kernel32", CreateFileA)(path, access, sharing, security, disposition, flags,
                                                     model);
        };
        const ImportPatch patch{"CreateFileA", +refuseNewFiles, "prof32"};
        EXPECT_TRUE(WriteBinary("a.bin", "newest", 6)) << "in a folder that takes no new file";
        EXPECT_EQ(FileText("a.bin"), "newest");
    }
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"a.bin"});
}

TEST(Exports, AnswerTheirFailureForANullPointer)
{
    PutTextFile("a.bin", "old");
    char buffer[4] = "";
    EXPECT_EQ(ReadBinary(nullptr, buffer, 3), 0u);
    EXPECT_EQ(ReadBinary(nullptr, nullptr, 3), 0u);
    EXPECT_FALSE(WriteBinary(nullptr, "new", 3));
    EXPECT_FALSE(WriteBinary("a.bin", nullptr, 3));
    EXPECT_FALSE(WriteBinary("a.bin", nullptr, 0));
    EXPECT_EQ(FileText("a.bin"), "old");
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"a.bin"}) << "no temporary file is left";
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
