// Commands that other programs post to the frame: screen readers, automation tools and plug-ins send them at
// any moment, whatever the program is doing.

#include "tests/app/program.h"

namespace {

// All that would close, replace or change a document, or the program.
constexpr UINT kIntrusions[] = {CMD_CLOSE, CMD_CLOSE_ALL,  CMD_EXIT,      CMD_NEW,  CMD_OPEN_SCENE,
                                CMD_CLEAR, CMD_SELECT_ALL, CMD_BUILD_ARC, CMD_UNDO, SC_CLOSE};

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
    const char* caption;
    void (*open)(Program& app);
};

// Dialogs that tools open, that commands open, and one that closing a document opens.
constexpr Opener kOpeners[] = {
    {"Object Preferences",
     [](Program& app) {
         app.Click(Inches(2, 1.5));
         app.RightClick();
     }},
    {"3D Pie Chart",
     [](Program& app) {
         app.Command(CMD_BUILD_PIE_CHART_3D);
         app.Drag(Inches(4, 4), Inches(6, 6));
     }},
    {"Select Image File", [](Program& app) { app.Post(CMD_BUILD_IMAGE); }},
    {"Save on Exit", [](Program& app) { app.Post(CMD_CLOSE); }},
};

TEST(PostedCommands, WaitForNoDialogAndAreDroppedWhileOneIsOpen)
{
    for (const auto& [caption, open] : kOpeners) {
        SCOPED_TRACE(caption);
        Program app;
        BuildRectangle(app);
        open(app);
        const HWND dialog = app.AwaitDialog(caption);
        Intrude(app);
        EXPECT_EQ(app.FrontDialog(), dialog);
        app.SaveScreen(Format("intruded_%s", caption));
        while (const HWND front = app.FrontDialog())
            ProgramDialog{app, front}.Press(IDCANCEL);

        ASSERT_EQ(app.Documents().size(), 1U);
        EXPECT_EQ(app.SavedScene()->Elements().size(), 1U);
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

} // namespace
