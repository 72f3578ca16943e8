// Programs that the program starts. Whatever lies in the folder that it was started in, or that a file dialog
// has moved to, is never run.

#include "common/file.h"
#include "common/path.h"
#include "tests/app/program.h"

#include <tlhelp32.h>

namespace {

constexpr char kViewer[] = "winhlp32.exe";

void Plant(const std::string& folder)
{
    const std::string path = JoinPath(folder, kViewer);
    ASSERT_TRUE(
        CopyFileA((ProgramFolder() + "..\\fixtures\\planted_program.exe").c_str(), path.c_str(), FALSE));
}

// Takes the mark that it leaves away, so that every run shows.
bool HasRun(const std::string& folder)
{
    return DeleteFileA((JoinPath(folder, kViewer) + ".ran").c_str());
}

// Each process of the viewer that runs, with its handle open for termination and waiting.
std::vector<OwnedHandle> Viewers()
{
    std::vector<OwnedHandle> viewers;
    const OwnedHandle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)};
    PROCESSENTRY32 entry{.dwSize = sizeof entry};
    for (bool more = Process32First(snapshot.Get(), &entry); more;
         more = Process32Next(snapshot.Get(), &entry)) {
        if (EqualsIgnoringCase(entry.szExeFile, kViewer))
            viewers.emplace_back(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID));
    }
    return viewers;
}

// The system's viewer, where it has been started instead, would stay behind the test.
void EndViewers()
{
    for (const OwnedHandle& viewer : Viewers()) {
        TerminateProcess(viewer.Get(), EXIT_FAILURE);
        WaitForSingleObject(viewer.Get(), INFINITE);
    }
}

// Help finds its file beside the program, so a planted viewer would be started for every request.
class PlantedViewer : public testing::Test {
protected:
    PlantedViewer() { PutTextFile(HelpFile(), "help"); }
    ~PlantedViewer() override
    {
        EndViewers();
        DeleteFileA(HelpFile().c_str());
    }

    static std::string HelpFile() { return ProgramFolder() + "main.hlp"; }

    // The help engine waits for the viewer, which may wait for an answer to its own message. Whatever it
    // does, it is ended, and the program goes on.
    static void AskForHelp(Program& app, UINT command)
    {
        app.Post(command);
        app.WaitUntil("a viewer runs or help fails", [&] { return !Viewers().empty() || app.HasDialog(); });
        app.SaveScreen(Format("help_%u", command));
        EndViewers();
        app.Settle();
        while (app.HasDialog())
            app.AnswerBox();
    }
};

TEST_F(PlantedViewer, NeverRuns)
{
    const std::string start = CurrentDirectory();
    CreateDirectoryA("elsewhere", nullptr);
    const std::string elsewhere = JoinPath(start, "elsewhere");
    Plant(start);
    Plant(elsewhere);
    PutTextFile("main.hlp", "somebody's help");

    Program app;
    for (const UINT command : {CMD_HELP_CONTENTS, CMD_HELP_SEARCH, CMD_HELP_ON_HELP}) {
        SCOPED_TRACE(command);
        AskForHelp(app, command);
        EXPECT_FALSE(HasRun(start));
    }
    // Opening a scene there makes that folder the current one.
    app.Open(TestScene{}, "elsewhere\\given.wsc");
    for (const UINT command : {CMD_HELP_CONTENTS, CMD_HELP_SEARCH, CMD_HELP_ON_HELP}) {
        SCOPED_TRACE(command);
        AskForHelp(app, command);
        EXPECT_FALSE(HasRun(elsewhere));
    }
    EXPECT_TRUE(app.IsRunning());
}

} // namespace
