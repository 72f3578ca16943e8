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
