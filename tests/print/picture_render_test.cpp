/*
 * Renders a small scene to picture files and checks the strip plan, the pixels and the outcome of
 * jobs that finish, are stopped or fail. The fixture puts an older out.tga in place before each
 * test, so that a job without success can be seen to keep it. Patches and fault helpers work for
 * the life of their objects, so the braces in a test decide which calls they reach.
 */
#include "lvdesk/print/picture_render.h"

#include "ctlkit32/ctlkit32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/status.h"
#include "lvdesk/pictures/picture_writer.h"
#include "lvdesk/scene/update.h"
#include "tests/support/faults.h"
#include "tests/support/host.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"
#include "tests/support/stop_answer.h"
#include "tests/support/test_scene.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

PrintJob JobOf(SIZE size, int bits = 24)
{
    return {.outputBitmap = {0, 0, size.cx - 1, size.cy - 1}, .bitsPerPixel = bits};
}

// The upper left quarter of the page is red. The picture takes three strips and replaces an older file.
class PictureRender : public testing::Test {
protected:
    PictureRender()
    {
        const SceneHeader& page = scene_.Header();
        scene_.AddRect({0, 0}, {page.pageWidth, page.pageHeight});
        job_.owner = scene_;
        job_.imageName = "out.tga";
        PutTextFile(job_.imageName, "the old picture");
    }

    void ExpectOldFileAlone()
    {
        EXPECT_EQ(FilesHere(), std::vector<std::string>{"out.tga"});
        EXPECT_EQ(FileText("out.tga"), "the old picture");
        EXPECT_EQ(GetStatusText(PANE_MESSAGE), " ");
    }

    TestScene scene_;
    // A row takes 6000 bytes and 174 rows fit into a megabyte, so 400 rows need three strips.
    PrintJob job_ = JobOf({2000, 400});
};

int gPicturesOpened;

HANDLE WINAPI CountingCreateFile(const char* name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                                 DWORD creation, DWORD flags, HANDLE like)
{
    gPicturesOpened += std::string_view{name}.ends_with("photo.bmp");
    return ORIGINAL("kernel32", CreateFileA)(name, access, share, security, creation, flags, like);
}

// Presses Stop as soon as the progress dialog looks at its messages.
BOOL WINAPI PeekAfterPressingStop(MSG* message, HWND window, UINT first, UINT last, UINT remove)
{
    if (window && GetDlgItem(window, IDOK))
        SendMessageA(window, WM_COMMAND, IDOK, 0);
    return ORIGINAL("user32", PeekMessageA)(message, window, first, last, remove);
}

// Reserves, for the object's life, all of the address space that is left but a quarter of a megabyte, which
// is enough for the boxes that tell of it. Only a 32-bit process can run out of address space.
class FullAddressSpace : Pinned {
public:
    FullAddressSpace()
    {
        // Taken first: once the space is full, the list could not grow.
        blocks_.reserve(kMostBlocks);
        // Held while the rest fills up and released last, this block is the quarter of a megabyte
        // left over.
        void* const spare = VirtualAlloc(nullptr, 256 << 10, MEM_RESERVE, PAGE_NOACCESS);
        // Sizes halve from a gigabyte down to 64 KB, and each is tried until it fails, so large
        // gaps are taken in few blocks and small ones at the end. Reserving takes addresses but
        // commits no memory.
        for (size_t size = size_t{1} << 30; size >= kGranularity; size /= 2) {
            while (blocks_.size() < kMostBlocks) {
                void* const block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
                if (!block)
                    break;
                blocks_.push_back(block);
            }
        }
        VirtualFree(spare, 0, MEM_RELEASE);
    }
    ~FullAddressSpace()
    {
        for (void* const block : blocks_)
            VirtualFree(block, 0, MEM_RELEASE);
    }

private:
    static constexpr size_t kGranularity = 64 << 10;
    // 65536 blocks of 64 KB are 4 GB, all that 32 bits can address, so in such a process the limit
    // does not stop the filling early.
    static constexpr size_t kMostBlocks = 65536;
    std::vector<void*> blocks_;
};

} // namespace

TEST(StripPlan, AStripHoldsAMegabyteOrLess)
{
    const struct {
        SIZE size;
        int bits, rows, count;
    } cases[] = {{{2000, 1500}, 24, 174, 9}, {{2000, 1500}, 8, 174, 9}, {{2000, 262}, 32, 131, 2},
                 {{10, 10}, 24, 10, 1},      {{349525, 3}, 24, 1, 3},   {{349526, 3}, 24, 0, 0},
                 {{0, 3}, 24, 0, 0}};
    for (const auto& [size, bits, rows, count] : cases) {
        // A refused job gives a plan of zeros. A megabyte of 1048576 bytes holds 174 rows of 6000,
        // and 8-bit jobs get the same 174, so their strips are planned with 24 bits too. 349525
        // pixels take 1048575 bytes, padded to exactly a megabyte; with one pixel more not even a
        // single row fits.
        const StripPlan plan = PlanStrips(JobOf(size, bits)).value_or(StripPlan{});
        EXPECT_EQ(plan.rows, rows) << size.cx;
        EXPECT_EQ(plan.count, count) << size.cx;
    }
}

TEST_F(PictureRender, EveryFormatHoldsTheSameUprightPicture)
{
    const std::pair<const char*, ImageStyle> files[] = {{"a.tga", {24}}, {"b.tga", {32, true}},
                                                        {"c.bmp", {24}}, {"d.bmp", {8}},
                                                        {"e.pcx", {24}}, {"f.tif", {24}}};
    for (const auto& [name, style] : files) {
        job_.imageName = name;
        job_.bitsPerPixel = style.bits;
        job_.bCompress = style.compressed;
        ASSERT_TRUE(ForegroundImagePrint(job_, false)) << name;
        const Picture picture = LoadPicture(name);
        EXPECT_EQ(picture.BoundsOfAllBut(kWhite), (RECT{0, 0, 1000, 200})) << name;
        EXPECT_EQ(picture.Count(kRed), 1000 * 200) << name;
        EXPECT_EQ(picture.Count(kWhite), 3 * 1000 * 200) << name;
    }
}

TEST_F(PictureRender, WithoutABackgroundNoStripShowsInTheNext)
{
    scene_.Header().background.kind = BACKGROUND_NONE;
    job_.imageName = "down.tif";
    ASSERT_TRUE(ForegroundImagePrint(job_, false));
    // Red stops at row 199. A strip buffer that was not cleared would carry it further down and
    // stretch these bounds.
    EXPECT_EQ(LoadPicture("down.tif").BoundsOfAllBut(0), (RECT{0, 0, 1000, 200}));
}

TEST_F(PictureRender, ReadsAPictureNoMoreOftenForManyStripsThanForOne)
{
    SavePicture({2, 2, std::vector<COLORREF>(4, kRed)}, "photo.bmp");
    scene_.AddImage({7000, 5500}, {10000, 11000}, "photo.bmp");
    const ImportPatch counting{"CreateFileA", CountingCreateFile};
    std::vector<int> opened, strips;
    // The list copies job_.outputBitmap before the loop overwrites it, so the second pass gets the
    // full size. One strip, then three, give the numbers 1, 1, 2, 3 below.
    for (const RECT size : {RECT{0, 0, 99, 99}, job_.outputBitmap}) {
        gPicturesOpened = 0;
        job_.outputBitmap = size;
        EXPECT_EQ(RenderPicture(scene_, job_, {.stripWritten = [&](int strip) { strips.push_back(strip); }},
                                "test"),
                  Outcome::Done);
        opened.push_back(gPicturesOpened);
    }
    EXPECT_EQ(strips, (std::vector{1, 1, 2, 3}));
    // Guards the comparison after it, which two counts of 0 would satisfy as well.
    EXPECT_GT(opened[0], 0);
    EXPECT_EQ(opened[1], opened[0]);
}

TEST_F(PictureRender, YesToTheStopQuestionEndsTheJobAndNoLetsItFinish)
{
    {
        const StopAnswer yes{IDYES};
        EXPECT_FALSE(ForegroundImagePrint(job_, false));
    }
    ExpectOldFileAlone();

    const StopAnswer no{IDNO};
    EXPECT_TRUE(ForegroundImagePrint(job_, false));
    // Without this check, a job that asked nothing would pass for one that was allowed to finish.
    EXPECT_GT(no.TimesAsked(), 0);
}

TEST_F(PictureRender, AStopIsHeardWhileALongTextIsOutlined)
{
    std::string text;
    for (int line = 0; line < 400; ++line)
        text += std::string(100, 'W') + "\n";
    scene_.AddText(Center(GetPageRect(scene_)), text, 2);
    int polls = 0;
    // The first poll comes as the render starts, the next one only while the glyphs are outlined.
    const auto working = [&](int, int) { return ++polls == 1; };
    // The callback answers true once and false from then on, so exactly two polls mean that the
    // render gives up at the first refusal and does not ask again.
    EXPECT_EQ(RenderPicture(scene_, job_, {.working = working}, "test"), Outcome::Stopped);
    EXPECT_EQ(polls, 2);
    ExpectOldFileAlone();
}

TEST_F(PictureRender, TheProgressDialogsStopEndsThisJobOnly)
{
    const Restore frame{gApp.frame, scene_.Window()};
    {
        const ImportPatch pressing{"PeekMessageA", PeekAfterPressingStop};
        EXPECT_FALSE(RunPrintToFile(job_));
    }
    ExpectOldFileAlone();
    // The patch is gone by now, so success shows that the first job's stop does not linger.
    EXPECT_TRUE(RunPrintToFile(job_));
}

// Not through the allocator alone, as with a FailingAllocation: every allocation of the render meets the
// shortage.
TEST_F(PictureRender, ARenderThatRunsOutOfAddressSpaceFailsForWantOfMemory)
{
    if (sizeof(void*) == 8)
        GTEST_SKIP() << "A 64-bit process does not run out of address space";
    // A strip of 87 rows of 12000 bytes is nearly a megabyte, about four times the space kept
    // free.
    job_.outputBitmap = {0, 0, 3999, 2999};
    {
        const MessageBoxes boxes;
        const FullAddressSpace full;
        EXPECT_EQ(RenderPicture(scene_, job_, {}, "test"), Outcome::NoMemory);
        EXPECT_FALSE(ForegroundImagePrint(job_, false));
        const std::vector<std::string> texts = boxes.Texts();
        EXPECT_TRUE(texts.front().starts_with("System Resources are running very low!"));
        EXPECT_EQ(texts.back(), "'out.tga' image could not be written!");
    }
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"out.tga"});
    EXPECT_EQ(FileText("out.tga"), "the old picture");
    // With the space released the same job must go through, so the shortage may leave nothing
    // behind that blocks it.
    EXPECT_EQ(RenderPicture(scene_, job_, {}, "test"), Outcome::Done);
}

TEST_F(PictureRender, AnyFailureTellsTheUserAndKeepsTheOldFile)
{
    // Exactly one box is wanted, naming the file, so a failure reported at two levels is as wrong
    // as a silent one. The leak check is made first and thus ends last, after the box helper is
    // gone.
    const auto expectFailure = [&](const char* why) {
        const LeakCheck leaks;
        const MessageBoxes boxes;
        EXPECT_FALSE(ForegroundImagePrint(job_, false)) << why;
        ASSERT_EQ(boxes.Shown().size(), 1u) << why;
        EXPECT_NE(boxes.Shown()[0].text.find("out.tga"), std::string::npos);
    };
    for (const int step : {1, 2}) {
        const FailingWrite full{step};
        expectFailure("a full disk");
    }
    {
        const FailingAllocation scarce{1};
        expectFailure("no memory");
    }
    SavePicture({2, 2, std::vector<COLORREF>(4, kRed)}, "photo.bmp");
    scene_.AddImage({7000, 500}, {500, 500}, "photo.bmp");
    // Deleted after it joined the scene, the picture is missing when the job comes to draw it.
    DeleteFileA("photo.bmp");
    expectFailure("a missing picture");
    // A row of 400001 pixels takes 1200003 bytes, more than a strip may hold.
    job_.outputBitmap.right = 400000;
    expectFailure("too wide");
    ExpectOldFileAlone();
}
