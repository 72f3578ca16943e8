#include "common/owner.h"

#include "tests/support/import_patch.h"

#include <gtest/gtest.h>

namespace {

int gClosed = 0;

BOOL WINAPI CountingCloseHandle(HANDLE handle)
{
    ++gClosed;
    return ORIGINAL("kernel32", CloseHandle)(handle);
}

OwnedFile OpenForReading(const char* path)
{
    return OwnedFile{CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
}

} // namespace

TEST(Owned, FilesAndSearchesAreEmptyAsTheirCallsReportFailure)
{
    const ImportPatch counting{"CloseHandle", CountingCloseHandle};
    gClosed = 0;
    {
        const OwnedFile missing = OpenForReading("absent.txt");
        EXPECT_FALSE(missing);
        EXPECT_EQ(missing.Get(), INVALID_HANDLE_VALUE);
        EXPECT_EQ(OwnedFind{}.Get(), INVALID_HANDLE_VALUE);
        EXPECT_EQ(OwnedHandle{}.Get(), nullptr);
    }
    EXPECT_EQ(gClosed, 0) << "An empty owner closed something";

    OwnedFile file{CreateFileA("present.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)};
    ASSERT_TRUE(file);
    OwnedFile moved = std::move(file);
    EXPECT_EQ(file.Get(), INVALID_HANDLE_VALUE);
    EXPECT_TRUE(moved);
    moved.Reset();
    EXPECT_EQ(gClosed, 1);
    DeleteFileA("present.txt");
}
