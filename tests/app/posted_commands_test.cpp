// Commands that other programs post to the frame: screen readers, automation tools and plug-ins send them at
// any moment, whatever the program is doing. The system and other programs also ask the frame to end the
// session, and the documents' client to destroy a window.

#include "ctlkit32/dialog_ids.h"
#include "lvdesk/dialogs/print/print_file_ids.h"
#include "tests/app/program.h"

namespace {

// All that would close, replace or change a document, or the program, or open a dialog over the one in front.
constexpr UINT kIntrusions[] = {CMD_CLOSE,           CMD_CLOSE_ALL,  CMD_EXIT,      CMD_NEW,  CMD_OPEN_SCENE,
                                CMD_CLEAR,           CMD_SELECT_ALL, CMD_BUILD_ARC, CMD_UNDO, SC_CLOSE,
                                CMD_DEFAULTS_ELLIPSE};

void BuildRectangle(Program& app)
{
    app.Command(CMD_BUILD_RECTANGLE);
    app.Drag(Inches(1, 1), Inches(3, 2));
    app.RightClick();
}

void Intrude(Program& app)
{
    for (const UINT id : kIntrusions)
        app.Post(id);
    PostMessageA(app.Frame(), WM_CLOSE, 0, 0);
    // A document window can be told to close as directly as the frame.
    for (const HWND document : app.Documents()) {
        PostMessageA(document, WM_CLOSE, 0, 0);
        PostMessageA(document, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    app.Settle();
}

struct Opener {
    const char* name;
    const char* caption;
    void (*open)(Program& app);
};

// Dialogs that tools open, that commands open, and the question that closing a document asks, be the close
// the user's or the program's own, at a log-off.
constexpr Opener kOpeners[] = {
    {"properties", "Object Preferences",
     [](Program& app) {
         app.Click(Inches(2, 1.5));
         app.RightClick();
     }},
    {"chart", "3D Pie Chart",
     [](Program& app) {
         app.Command(CMD_BUILD_PIE_CHART_3D);
         app.Drag(Inches(4, 4), Inches(6, 6));
     }},
    {"image", "Select Image File", [](Program& app) { app.Post(CMD_BUILD_IMAGE); }},
    {"close", "Save on Exit", [](Program& app) { app.Post(CMD_CLOSE); }},
    {"log-off", "Save on Exit",
     [](Program& app) { PostMessageA(app.Frame(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF); }},
};

TEST(PostedCommands, WaitForNoDialogAndAreDroppedWhileOneIsOpen)
{
    for (const auto& [name, caption, open] : kOpeners) {
        SCOPED_TRACE(name);
        Program app;
        BuildRectangle(app);
        open(app);
        const HWND dialog = app.AwaitDialog(caption);
        Intrude(app);
        EXPECT_EQ(app.FrontDialog(), dialog);
        EXPECT_FALSE(IsWindowEnabled(app.Frame()));
        app.SaveScreen(Format("intruded_%s", name));
        while (const HWND front = app.FrontDialog())
            ProgramDialog{app, front}.Press(IDCANCEL);

        ASSERT_EQ(app.Documents().size(), 1U);
        EXPECT_EQ(app.SavedScene()->Elements().size(), 1U);
    }
}

// A dialog of the program goes only once it has been answered: destroy messages from elsewhere leave it
// working. The system's own dialogs, such as the one that chooses a file, are not the program's to guard.
TEST(PostedCommands, DestroyMessagesLeaveADialogWorking)
{
    for (const auto& [name, caption, open] : kOpeners) {
        if (std::string_view{caption} == "Select Image File")
            continue;
        SCOPED_TRACE(name);
        Program app;
        BuildRectangle(app);
        open(app);
        const ProgramDialog dialog = app.AwaitDialog(caption);
        for (const UINT message : {WM_DESTROY, WM_NCDESTROY})
            PostMessageA(dialog, message, 0, 0);
        app.Settle();
        dialog.Press(IDCANCEL);
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_TRUE(IsWindowEnabled(app.Frame()));
        EXPECT_EQ(app.Documents().size(), 1U);
    }
}

// As with a grayed menu item, nothing happens at all: the tool in progress goes on.
TEST(PostedCommands, ThatDoNotApplyAreDropped)
{
    Program app;
    app.Command(CMD_BUILD_RECTANGLE);
    app.Press(Inches(1, 1));
    app.MoveTo(Inches(3, 2));
    for (const UINT id : {CMD_DESELECT_ALL, CMD_GROUP, CMD_REDO, CMD_PLUGIN_FIRST})
        app.Post(id);
    app.Release(Inches(3, 2));
    app.RightClick();
    EXPECT_EQ(app.SavedScene()->Elements().size(), 1U);
}

// ---- Requests that would close documents or end the program

constexpr DWORD kPatience = 45'000;

// As the system sends it at a log-off, or another program from its own thread: answered at once.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kPatience, &answer))
        ADD_FAILURE() << "Message " << message << " is not answered";
    return static_cast<LRESULT>(answer);
}

WPARAM AsParameter(HWND window)
{
    return reinterpret_cast<WPARAM>(window);
}

// Every way to end the session or to destroy a document window, posted and sent. None of them may be taken
// while something holds the program.
void AskToEnd(Program& app)
{
    const HWND client = app.Child("MDICLIENT");
    PostMessageA(app.Frame(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    EXPECT_EQ(Send(app.Frame(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
    for (const HWND document : app.Documents()) {
        PostMessageA(client, WM_MDIDESTROY, AsParameter(document), 0);
        Send(client, WM_MDIDESTROY, AsParameter(document));
    }
    app.Settle();
}

// Nor is another document made active behind the dialog, as the user could not either.
void AskToSwitch(Program& app)
{
    const HWND client = app.Child("MDICLIENT"), active = app.Document();
    PostMessageA(client, WM_MDINEXT, 0, 0);
    Send(client, WM_MDINEXT, AsParameter(active), TRUE);
    PostMessageA(active, WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
    for (const HWND document : app.Documents())
        PostMessageA(client, WM_MDIACTIVATE, AsParameter(document), 0);
    app.Settle();
    EXPECT_EQ(app.Document(), active);
}

// As another program's thread sends them, each answered before the next is sent. Sent into a render, they
// come in its looks for a Stop.
void SendSwitches(Program& app)
{
    const HWND client = app.Child("MDICLIENT");
    Send(client, WM_MDINEXT, 0, FALSE);
    Send(client, WM_MDINEXT, AsParameter(app.Document()), TRUE);
    for (const HWND document : app.Documents())
        Send(client, WM_MDIACTIVATE, AsParameter(document));
}

struct HeldBy {
    UINT command;
    const char* caption;
};

// Two documents, the active one with two selected rectangles, so that every one of these can open.
constexpr HeldBy kDialogs[] = {
    {CMD_DUPLICATE, "Duplicate"},
    {CMD_ALIGN, "Align Objects"},
    {CMD_SPACE, "Space"},
    {CMD_LAYER_MANAGER, "Layer Manager"},
    {CMD_SELECT_BY_TYPE, "Select by Type"},
    {CMD_BACKGROUND, "Background"},
    {CMD_PAGE_FORMAT, "Page Format"},
    {CMD_LIGHTS, "Lights"},
    {CMD_PRINT_TO_FILE, "Print to File"},
    // The program's own close sequence asks as any box does.
    {CMD_EXIT, "Save on Exit"},
};

TEST(EndingRequests, WaitForNoDialogAndLeaveTheDocuments)
{
    for (const auto& [command, caption] : kDialogs) {
        SCOPED_TRACE(caption);
        Program app;
        app.Command(CMD_NEW);
        BuildRectangle(app);
        app.Command(CMD_BUILD_RECTANGLE);
        app.Drag(Inches(4, 3), Inches(6, 5));
        app.RightClick();
        app.Command(CMD_SELECT_ALL);
        app.Command(command);
        const ProgramDialog dialog = app.Dialog(caption);

        AskToEnd(app);
        AskToSwitch(app);
        EXPECT_EQ(app.FrontDialog(), dialog);
        app.SaveScreen(Format("asked_to_end_%s", caption));
        ASSERT_EQ(app.Documents().size(), 2U);
        dialog.Press(dialog.IsEnabled(IDOK) ? IDOK : IDCANCEL);
        while (const HWND front = app.FrontDialog())
            ProgramDialog{app, front}.Press(IDCANCEL);

        EXPECT_EQ(app.Documents().size(), 2U);
        EXPECT_GE(app.SavedScene()->Elements().size(), 2U);
    }
}

// A render looks at its messages for a Stop, and whatever another program sends comes in then: requests to
// end the session, to close or destroy the documents and to switch them all wait for its end.
TEST(EndingRequests, WaitForTheEndOfARender)
{
    TestScene scene;
    AddSlowElements(scene);
    Program app;
    app.Open(scene);
    app.Command(CMD_PRINT_TO_FILE);
    const ProgramDialog dialog = app.Dialog("Print to File").Press(IDC_TARGET_BROWSE);
    app.ChooseFile("big.tga");
    dialog.Enter(IDC_TARGET_DPI, "372").PressAndGoOn(IDOK);
    const ProgramDialog progress = app.AwaitDialog("");
    ASSERT_EQ(progress.Text(IDC_PROGRESS_TITLE), "Rendering 38 Strips");
    const HWND rendered = app.Document();

    EXPECT_EQ(Send(app.Frame(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
    for (const HWND document : app.Documents())
        Send(app.Child("MDICLIENT"), WM_MDIDESTROY, AsParameter(document));
    SendSwitches(app);
    EXPECT_TRUE(IsWindow(progress));
    progress.Press(IDC_PROGRESS_STOP);
    app.WaitUntil("the render ends", [&] { return !IsWindow(progress); });
    app.Settle();
    ASSERT_EQ(app.Documents().size(), 2U);
    EXPECT_EQ(app.Document(), rendered);
    EXPECT_TRUE(IsZoomed(rendered));

    // A command that another program sends is as much at work: the requests come in the render's first look.
    SendNotifyMessageA(app.Frame(), WM_COMMAND, CMD_RENDER, 0);
    EXPECT_EQ(Send(app.Frame(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
    SendSwitches(app);
    app.Settle();
    EXPECT_EQ(app.Documents().size(), 2U);
    EXPECT_EQ(app.Document(), rendered);
    const Picture switched = app.CapturePage();

    // So are closes, of the frame and of the documents, that come in the middle of the render.
    SendNotifyMessageA(app.Frame(), WM_COMMAND, CMD_RENDER, 0);
    for (const HWND document : app.Documents())
        Send(document, WM_CLOSE);
    Send(app.Frame(), WM_CLOSE);
    app.Settle();
    EXPECT_TRUE(app.IsRunning());
    EXPECT_EQ(app.Documents().size(), 2U);
    // The switches cut the earlier render short by nothing.
    EXPECT_TRUE(PicturesMatch(app.CapturePage(), switched));
}

// A repaint looks for a Stop as a render does, and a command that comes in then would change the scene under
// it.
TEST(PostedCommands, SentIntoARepaintAreDropped)
{
    TestScene scene;
    AddSlowElements(scene);
    Program app;
    app.Open(scene);
    app.Command(CMD_SELECT_ALL);
    // A paint that is sent comes before what is sent after it, and a repaint looks for a Stop at once.
    InvalidateRect(app.Document(), nullptr, FALSE);
    SendNotifyMessageA(app.Document(), WM_PAINT, 0, 0);
    Send(app.Frame(), WM_COMMAND, CMD_CLEAR);
    app.Settle();
    EXPECT_EQ(app.SavedScene()->Elements().size(), 300U);
}

// With nothing holding the program, another program's request goes the way of the user's own close.
TEST(EndingRequests, AskTheSaveQuestionWhenTheProgramIsFree)
{
    Program app;
    BuildRectangle(app);
    const HWND document = app.Document();
    PostMessageA(app.Child("MDICLIENT"), WM_MDIDESTROY, AsParameter(document), 0);
    app.Dialog("Save on Exit").Press(IDCANCEL);
    EXPECT_TRUE(IsWindow(document));
    PostMessageA(app.Child("MDICLIENT"), WM_MDIDESTROY, AsParameter(document), 0);
    app.Dialog("Save on Exit").Press(IDNO);
    EXPECT_TRUE(app.Documents().empty());

    // An unchanged document closes without a question, and the session may end.
    app.Command(CMD_NEW);
    EXPECT_EQ(Send(app.Frame(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    EXPECT_TRUE(app.Documents().empty());
    EXPECT_TRUE(app.IsRunning());
}

// Only the frame's own close sequence ends the program, and only the program's close path lets a document go:
// destroy messages from elsewhere change nothing, whatever comes after them.
TEST(EndingRequests, DestroyMessagesFromElsewhereAreIgnored)
{
    Program app;
    BuildRectangle(app);
    const HWND document = app.Document();
    for (const HWND window : {app.Frame(), app.Child("MDICLIENT"), document}) {
        for (const UINT message : {WM_DESTROY, WM_NCDESTROY})
            PostMessageA(window, message, 0, 0);
    }
    app.Settle();
    ASSERT_TRUE(app.IsRunning());
    for (const UINT id : {CMD_NEW, CMD_NEW, CMD_NEW, CMD_TILE, CMD_CASCADE})
        app.Command(id);
    ASSERT_TRUE(app.IsRunning());
    EXPECT_EQ(app.Documents().size(), 4U);
    EXPECT_EQ(RemoteText(document), "Untitled");

    // Exit, even one that another program sends, still goes the whole way, and the drawing is still there.
    SendNotifyMessageA(app.Frame(), WM_COMMAND, CMD_EXIT, 0);
    app.Dialog("Save on Exit").Press(IDYES);
    app.ChooseFile("kept.wsc");
    EXPECT_EQ(app.WaitForExit(), 0U);
    EXPECT_EQ(LoadScene("kept.wsc")->Elements().size(), 1U);
}

// The program's own close sequence asks as a dialog does. Neither another close of the document nor a command
// gets in under the question, and its answer goes to the document that it was asked for.
TEST(EndingRequests, TheLogOffQuestionHoldsTheProgramUntilItIsAnswered)
{
    TestScene scene;
    Program app;
    app.Open(scene);
    BuildRectangle(app);
    const HWND document = app.Document();
    PostMessageA(app.Frame(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    const ProgramDialog question = app.Dialog("Save on Exit");
    for (int round = 0; round < 2; ++round) {
        PostMessageA(document, WM_CLOSE, 0, 0);
        app.Post(CMD_DEFAULTS_ELLIPSE);
        app.Settle();
        EXPECT_EQ(app.FrontDialog(), question);
        EXPECT_FALSE(IsWindowEnabled(app.Frame()));
    }
    question.Press(IDYES);
    app.ChooseFile("kept.wsc");
    EXPECT_FALSE(app.HasDialog());
    EXPECT_EQ(LoadScene("kept.wsc")->Elements().size(), 1U);
    // The untitled scene had no changes to ask about.
    EXPECT_TRUE(app.Documents().empty());
}

} // namespace
