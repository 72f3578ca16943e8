#include "common/file.h"

#include "tests/support/faults.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

using Names = std::vector<std::string>;

TEST(ReplacingFile, KeepsTheOldFileWhicheverStepFails)
{
    const std::vector<uint8_t> large(200'000, 'x');
    PutTextFile("A.DAT", "old");
    int step = 1;
    for (;; ++step) {
        const FailingWrite fault{step};
        bool committed;
        {
            ReplacingFile file{"A.DAT"};
            file.Write("head", 4);
            file.Write(large);
            file.Write("tail", 4);
            committed = file.Commit();
        }
        EXPECT_EQ(FilesHere(), Names{"A.DAT"});
        EXPECT_EQ(committed, !fault.Struck());
        if (committed)
            break;
        EXPECT_EQ(FileText("A.DAT"), "old") << "step " << step;
    }
    EXPECT_EQ(step, 6) << "three writes, the flush and the move";
    EXPECT_TRUE(FileText("A.DAT") == "head" + std::string(200'000, 'x') + "tail");
}

TEST(ReplacingFile, LeavesNoTraceWithoutACommit)
{
    ReplacingFile{"A.DAT"}.Write("new", 3);
    EXPECT_EQ(FilesHere(), Names{});
}

TEST(ReplacingFile, RefusesAReadOnlyTargetAndAMissingFolder)
{
    PutTextFile("A.DAT", "old");
    SetFileAttributesA("A.DAT", FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(WriteWholeFile("A.DAT", {}));
    EXPECT_EQ(FileText("A.DAT"), "old");
    SetFileAttributesA("A.DAT", FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(WriteWholeFile("NOWHERE\\A.DAT", {}));
}

TEST(ReplacingFile, KeepsTheAttributesOfTheFileItReplaces)
{
    constexpr DWORD kMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    PutTextFile("A.DAT", "old");
    ASSERT_TRUE(SetFileAttributesA("A.DAT", kMarks));
    ASSERT_EQ(GetFileAttributesA("A.DAT") & kMarks, kMarks);
    EXPECT_TRUE(WriteWholeFile("A.DAT", {reinterpret_cast<const uint8_t*>("new"), 3}));
    EXPECT_EQ(FileText("A.DAT"), "new");
    EXPECT_EQ(GetFileAttributesA("A.DAT") & kMarks, kMarks);
    SetFileAttributesA("A.DAT", FILE_ATTRIBUTE_NORMAL);
}

TEST(ReplacingFile, TheReplacementKeepsTheMarksOfTheUserAndIsDueForBackup)
{
    // Wine reports every file as archived, so the rule is checked on its own.
    constexpr DWORD kHidden = FILE_ATTRIBUTE_HIDDEN;
    constexpr DWORD kSystem = FILE_ATTRIBUTE_SYSTEM;
    constexpr DWORD kArchive = FILE_ATTRIBUTE_ARCHIVE;
    constexpr DWORD kNotIndexed = FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    for (const auto& [old, replacement] :
         {std::pair{DWORD{FILE_ATTRIBUTE_NORMAL}, kArchive},
          {kHidden, kHidden | kArchive},
          {kSystem | kNotIndexed, kSystem | kNotIndexed | kArchive},
          {kHidden | kArchive, kHidden | kArchive},
          {DWORD{FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE}, kArchive}})
        EXPECT_EQ(AttributesOfReplacement(old), replacement) << std::hex << old;
}

TEST(NewFile, NeverTakesTheNameOfAnother)
{
    std::vector<std::string> made;
    for (int i = 0; i < 3; ++i) {
        std::optional<NewFile> file = CreateNewFile(CurrentDirectory(), "ZEL", ".TGA");
        ASSERT_TRUE(file);
        made.emplace_back(FileNameOf(file->path));
    }
    std::ranges::sort(made);
    EXPECT_EQ(FilesHere(), made);
    EXPECT_TRUE(made[0].starts_with("ZEL") && made[0].ends_with(".TGA") && made[0].size() == 11) << made[0];
    EXPECT_FALSE(CreateNewFile("NOWHERE", "ZEL", ".TGA"));
}
