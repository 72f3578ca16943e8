#include "lvdesk/print/queue.h"

#include "lvdesk/base/app.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/print/picture_render.h"
#include "lvdesk/print/queue_file.h"
#include "tests/support/host.h"
#include "tests/support/import_patch.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"
#include "tests/support/test_scene.h"

namespace {

using Bytes = std::vector<uint8_t>;

template <class Value>
void Put(Bytes& bytes, size_t offset, Value value)
{
    std::memcpy(&bytes.at(offset), &value, sizeof value);
}

void PutText(Bytes& bytes, size_t offset, std::string_view text)
{
    std::ranges::copy(text, &bytes.at(offset));
}

Bytes Encode(const PrintQueueEntry& entry)
{
    ByteWriter out;
    EncodeQueueEntry(out, entry);
    return {out.Written().begin(), out.Written().end()};
}

Bytes DevMode(uint16_t extra)
{
    Bytes mode(156 + extra, 0xEE);
    mode[31] = 0;
    Put<uint16_t>(mode, 36, 156);
    Put<uint16_t>(mode, 38, extra);
    return mode;
}

// A waiting job, from the offsets alone.
Bytes EntryByHand()
{
    Bytes bytes(1412);
    const std::pair<size_t, int32_t> numbers[] = {
        {0, 1},    {8, 7},      {804, 639}, {808, 479},    {812, 11}, {816, 8},
        {820, 25}, {824, 32},   {828, 300}, {832, 2},      {840, 1},  {848, 1},
        {852, 66}, {872, 0x40}, {884, 3},   {1404, 0x4D2}, {1408, 9}};
    for (const auto& [offset, value] : numbers)
        Put(bytes, offset, value);
    PutText(bytes, 16, "Sun");
    PutText(bytes, 276, "C:\\SUN.WSC");
    PutText(bytes, 536, "C:\\SUN.TGA");
    std::ranges::copy(DevMode(100), &bytes[918]);
    Put(bytes, 1298, std::array<uint16_t, 4>{8, 10, 16, 0});
    PutText(bytes, 1306, {"w\0Laser\0LPT1:", 13});
    return bytes;
}

// A scene with a red square on the middle of its page, and an image of the picture if one is named, to be
// rendered into "<name>.bmp".
PrintJob SceneJob(const std::string& name, uint16_t flags = FROM_QUEUE | SAVE_SCENE_FILE,
                  const std::string& picture = {})
{
    const std::string path = gApp.startupDirectory + name;
    TestScene scene;
    scene.AddRect(Center(GetPageRect(scene)), {4000, 4000});
    if (!picture.empty())
        scene.AddImage({1000, 1000}, {900, 900}, (gApp.startupDirectory + picture).c_str());
    EXPECT_TRUE(WriteSceneFile(scene, (path + ".wsc").c_str()));
    return {.queueName = path + ".wsc",
            .sceneName = path + ".wsc",
            .imageName = path + ".bmp",
            .outputBitmap = {0, 0, 109, 84},
            .flags = static_cast<uint16_t>(PRINT_TO_FILE | FROM_SCENE | flags)};
}

std::vector<std::pair<int, int>> StatusesAndErrors()
{
    const QueueFile file;
    std::vector<std::pair<int, int>> states;
    for (size_t index = 0; index < file.Count(); ++index)
        states.emplace_back(file.Entry(index).state.status, file.Entry(index).state.error);
    return states;
}

TEST(StoredQueue, AnEntryHasItsFixedLayout)
{
    const PrintQueueEntry entry{
        {JOB_QUEUED, JOB_ERROR_NONE, 7, 9},
        {.queueName = "Sun",
         .sceneName = "C:\\SUN.WSC",
         .imageName = "C:\\SUN.TGA",
         .outputBitmap = {0, 0, 639, 479},
         .pPage = {11, 8},
         .intermediatePercent = 25,
         .bitsPerPixel = 32,
         .iDPI = 300,
         .iUnits = UNIT_MILLIMETRES,
         .bCompress = true,
         .toneWhenDone = true,
         .printer = {{"w", "Laser", "LPT1:"}, DevMode(100), 0x40, 3},
         .flags = PRINT_TO_FILE | SAVE_SCENE_FILE | FROM_SCENE | FROM_QUEUE | FROM_QUEUE_ENTRY}};
    EXPECT_EQ(Encode(entry), EntryByHand());
    EXPECT_EQ(Encode(DecodeQueueEntry(EntryByHand())), EntryByHand());
}

TEST(StoredQueue, PrinterSettingsThatDoNotFitAreStoredConsistently)
{
    PrintQueueEntry entry = DecodeQueueEntry(EntryByHand());
    entry.job.printer = {{std::string(60, 'd'), std::string(60, 'n'), "port"}, DevMode(300)};
    const PrinterSettings stored = DecodeQueueEntry(Encode(entry)).job.printer;
    EXPECT_EQ(stored.devMode, DevMode(0));
    EXPECT_EQ(stored.names.device, entry.job.printer.names.device);
    EXPECT_EQ(CopyDevMode(DevMode(300)), DevMode(300));
}

TEST(StoredQueue, AnObjectFileWaitsLikeAScene)
{
    Bytes bytes = EntryByHand();
    PutText(bytes, 276, "C:\\SUN.WOB");
    EXPECT_EQ(DecodeQueueEntry(bytes).state.status, JOB_QUEUED);
}

TEST(StoredQueue, ADamagedEntryReadsAsFailedAndNamesNoFiles)
{
    const std::pair<size_t, std::string> damages[] = {
        {0, "\6"},                    // status
        {8, "e"},                     // 101 percent
        {276, "C:\\SUN.DOC"},         // no scene, yet it could be deleted as one
        {536, "C:\\SUN.EXE"},         // no picture
        {536, "..\\SUN.TGA"},         // relative
        {546, std::string(250, 'a')}, // unterminated
        {1404, "\x80"},               // aimed at nothing
    };
    for (const auto& [offset, text] : damages) {
        Bytes bytes = EntryByHand();
        PutText(bytes, offset, text);
        const auto [state, job] = DecodeQueueEntry(bytes);
        EXPECT_EQ(state, (JobState{JOB_ERROR, JOB_ERROR_NOT_COMPLETED})) << offset;
        EXPECT_EQ(job.sceneName + job.imageName, "") << offset;
    }
}

TEST(Queue, RunsWaitingAndInterruptedJobsOfTheStartupFolder)
{
    ByteWriter out;
    EncodeQueueEntry(out, {{JOB_DONE, JOB_ERROR_NONE, 100, 77}, SceneJob("done")});
    EncodeQueueEntry(out, {{JOB_ACTIVE}, SceneJob("active")});
    out.Zeros(100);
    ASSERT_TRUE(WriteWholeFile("PQUEUE.ZEL", out.Written()));
    PrintJob announced = SceneJob("added", 0);
    announced.toneWhenDone = true;
    ASSERT_TRUE(QueueFile{}.Write({&announced, 1}));

    const MessageBoxes boxes;
    {
        const ScratchFolder elsewhere;
        RestartPrintQueue();
        EXPECT_TRUE(FilesHere().empty());
    }
    EXPECT_EQ(StatusesAndErrors(), (std::vector<std::pair<int, int>>{{4, 0}, {4, 0}, {4, 0}}));
    EXPECT_EQ(QueueFile{}.Entry(0).state.seconds, 77);
    EXPECT_EQ(FilesHere(), (std::vector<std::string>{"PQUEUE.ZEL", "active.bmp", "active.wsc", "added.bmp",
                                                     "added.wsc", "done.wsc"}));
    EXPECT_EQ(LoadPicture("active.bmp").At(55, 42), RGB(255, 0, 0));
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Scene added.wsc has completed.\nRendering to image added.bmp."});
}

TEST(Queue, AFailedJobGetsItsCodeDeletesNothingAndLetsTheNextRun)
{
    std::vector jobs{SceneJob("a", FROM_QUEUE), SceneJob("b", FROM_QUEUE), SceneJob("c", FROM_QUEUE),
                     SceneJob("d", FROM_IMAGE | PRINT_TO_DEVICE), SceneJob("e")};
    PutTextFile("a.wsc", "no scene");
    PutTextFile("a.bmp", "older");
    jobs[1].imageName = gApp.startupDirectory + "missing\\b.bmp";
    jobs[2].SetPictureSize({349526, 1});
    PutTextFile("d.bmp", "no picture");
    ASSERT_TRUE(QueueFile{}.Write(jobs));

    const MessageBoxes readersComplaints;
    RestartPrintQueue();
    EXPECT_EQ(StatusesAndErrors(),
              (std::vector<std::pair<int, int>>{{5, 30}, {5, 29}, {5, 1003}, {5, 30}, {4, 0}}));
    EXPECT_EQ(FilesHere(), (std::vector<std::string>{"PQUEUE.ZEL", "a.bmp", "a.wsc", "b.wsc", "c.wsc",
                                                     "d.bmp", "d.wsc", "e.bmp", "e.wsc"}));
    EXPECT_EQ(FileText("a.bmp"), "older");
}

// No one may be there to answer a box, and a picture without some of its elements is no success.
TEST(Queue, AJobWhosePicturesAreMissingOrBrokenFailsAsUnreadableWithoutABox)
{
    SavePicture({2, 2, std::vector<COLORREF>(4, RGB(255, 0, 0))}, "broken.bmp");
    SavePicture({2, 2, std::vector<COLORREF>(4, RGB(255, 0, 0))}, "gone.bmp");
    const std::vector jobs{SceneJob("a", FROM_QUEUE, "broken.bmp"), SceneJob("b", FROM_QUEUE, "gone.bmp")};
    PutFile("broken.bmp", {'B', 'M', 10, 0, 0, 0, 0, 0, 0, 0});
    DeleteFileA("gone.bmp");
    ASSERT_TRUE(QueueFile{}.Write(jobs));

    const MessageBoxes boxes;
    RestartPrintQueue();
    EXPECT_EQ(StatusesAndErrors(), (std::vector<std::pair<int, int>>(2, {JOB_ERROR, JOB_ERROR_READ})));
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_FALSE(FileExists("a.bmp") || FileExists("b.bmp"));
}

TEST(Queue, DeletesOnlyThePictureThatItMadeForThePrinterWhateverTheFlagsSay)
{
    std::vector jobs{SceneJob("made", FROM_QUEUE), SceneJob("named", FROM_QUEUE),
                     SceneJob("kept", FROM_QUEUE)};
    for (PrintJob& job : jobs)
        job.flags = FROM_SCENE | PRINT_TO_DEVICE | FROM_QUEUE;
    jobs[2].flags |= SAVE_IMAGE_FILE;
    PutTextFile("named.bmp", "somebody's picture");
    ASSERT_TRUE(
        RunPrintToFile({.owner = TestScene{}, .imageName = "given.bmp", .outputBitmap = {0, 0, 9, 9}}));
    const std::string given = gApp.startupDirectory + "given.bmp";
    jobs.push_back({.queueName = given, .imageName = given, .flags = FROM_IMAGE | PRINT_TO_DEVICE});
    ASSERT_TRUE(QueueFile{}.Write(jobs));

    RestartPrintQueue();
    EXPECT_EQ(StatusesAndErrors(), (std::vector<std::pair<int, int>>(4, {4, 0})));
    EXPECT_EQ(FilesHere(), (std::vector<std::string>{"PQUEUE.ZEL", "given.bmp", "kept.bmp", "kept.wsc",
                                                     "made.wsc", "named.bmp", "named.wsc"}));
}

TEST(Queue, NothingRunsThatCannotBeRecorded)
{
    const PrintJob job = SceneJob("a");
    ASSERT_TRUE(QueueFile{}.Write({&job, 1}));
    const OwnedFile reader{
        CreateFileA("PQUEUE.ZEL", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
    const MessageBoxes boxes;
    RestartPrintQueue();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Unable to write print queue."});
    EXPECT_FALSE(FileExists("a.bmp"));
    EXPECT_FALSE(IsPrintQueueBusy());
}

ULONGLONG gTicks;

// A second passes between any two looks at the clock.
ULONGLONG WINAPI SlowClock()
{
    return gTicks += 1000;
}

std::vector<int> gActivePercents;

// Notes the percent of the first entry whenever the queue file is replaced while it is active.
BOOL WINAPI NoteQueueFile(LPCSTR from, LPCSTR to, DWORD flags)
{
    if (std::string_view{to}.ends_with("PQUEUE.ZEL")) {
        const std::vector<uint8_t> bytes = FileBytes(from);
        if (bytes.size() >= 12 && bytes[0] == JOB_ACTIVE)
            gActivePercents.push_back(bytes[8]);
    }
    return ORIGINAL("kernel32", MoveFileExA)(from, to, flags);
}

TEST(Queue, AnActiveJobReadsThePercentOfItsStripsWrittenRoundedDown)
{
    PrintJob job = SceneJob("three");
    job.SetPictureSize({1000, 800}); // strips of 349 rows at 24 bits
    ASSERT_TRUE(QueueFile{}.Write({&job, 1}));
    const ImportPatch clock{"GetTickCount64", SlowClock};
    const ImportPatch replacing{"MoveFileExA", NoteQueueFile};
    RestartPrintQueue();
    EXPECT_EQ(gActivePercents, (std::vector<int>{0, 33, 66, 100}));
    EXPECT_EQ(StatusesAndErrors(), (std::vector<std::pair<int, int>>{{4, 0}}));
}

} // namespace

TEST(StoredQueue, EachEndIsStoredWithTheCodeAndNoteThatPrintStatusKnows)
{
    struct Row {
        Outcome outcome;
        int status, error, percent;
        const char* note;
    };
    const Row rows[] = {
        {Outcome::Done, 4, 0, 100, ""},
        {Outcome::Stopped, 2, 0, 0, ""},
        {Outcome::NoMemory, 5, 14, 0, "Error: Out of Memory"},
        {Outcome::WriteFailed, 5, 29, 0, "Error: Disk Write Error"},
        {Outcome::ReadFailed, 5, 30, 0, "Error: Disk Read Error"},
        {Outcome::Failed, 5, 1003, 0, "Error: Could not Complete"},
    };
    for (const Row& row : rows) {
        const JobState state = FinalState(row.outcome);
        EXPECT_EQ(state, (JobState{JobStatus{row.status}, JobError{row.error}, row.percent})) << row.note;
        EXPECT_STREQ(FailureNote(state), row.note);
    }
    // Another program's code, and a failure that names none.
    EXPECT_STREQ(FailureNote({JOB_ERROR, JobError{7}}), "Error");
    EXPECT_STREQ(FailureNote({JOB_ERROR, JOB_ERROR_NONE}), "");
}
