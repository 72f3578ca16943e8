#include "tests/app/monkey.h"

#include "common/path.h"
#include "common/window.h"
#include "lvdesk/pictures/file_type.h"

namespace {

constexpr size_t kRememberedEvents = 60;
constexpr size_t kMostDocuments = 4;
constexpr int kZonesAcross = 5;
constexpr int kMarkMargin = 5;
constexpr char kMenuClass[] = "#32768";

struct CommandRange {
    int first, last;
};

// All but those that reach outside the program: printers, scanners, help, and Exit.
constexpr CommandRange kCommands[] = {
    {CMD_NEW, CMD_SAVE_AS},
    {CMD_NEW, CMD_SAVE_AS},
    {CMD_PRINT_TO_FILE, CMD_PRINT_TO_FILE},
    {CMD_RECENT_FIRST, CMD_RECENT_LAST},
    {CMD_UNDO, CMD_REDO},
    {CMD_UNDO, CMD_REDO},
    {CMD_UNDO, CMD_PREFERENCES},
    {CMD_CUT, CMD_PASTE},
    {CMD_BUILD_ARC, CMD_BUILD_PIE_CHART_3D},
    {CMD_DEFAULTS_ARC, CMD_DEFAULTS_IMAGE},
    {CMD_PAGE_FORMAT, CMD_LAYOUT_TOOLS},
    {CMD_PAGE_FORMAT, CMD_PREVIEW_LOW},
    {CMD_ZOOM_IN, CMD_RENDER_SELECTED},
    {CMD_GROUP, CMD_SELECT_NEXT},
    {CMD_LAYER_MANAGER, CMD_SELECT_LAYER},
    {CMD_TILE, CMD_ARRANGE_ICONS},
    {CMD_SYSTEM_MEMORY, CMD_SYSTEM_OBJECTS},
};

// What other programs may post: ids of every kind, among them the system's commands, which the frame passes
// on to a maximised document. Those that reach outside the program, and Exit, are left out.
constexpr CommandRange kPostedCommands[] = {
    {CMD_NEW, CMD_SAVE_AS},
    {CMD_NEW, CMD_ACQUIRE},
    {CMD_PRINT_QUEUE, CMD_PRINT_QUEUE},
    {CMD_PRINT_TO_FILE, CMD_PRINT_STATUS},
    {CMD_RECENT_FIRST, CMD_RECENT_LAST},
    {CMD_UNDO, CMD_TEXT_EDIT},
    {CMD_BUILD_ARC, CMD_BUILD_PIE_CHART_3D},
    {CMD_DEFAULTS_ARC, CMD_DEFAULTS_IMAGE},
    {400, CMD_PREVIEW_LOW},
    {CMD_ZOOM_IN, CMD_RENDER_SELECTED},
    {CMD_GROUP, CMD_SELECT_NEXT},
    {CMD_ALIGN, CMD_PULL},
    {CMD_LAYER_MANAGER, CMD_SELECT_LAYER},
    {CMD_PLUGIN_FIRST, CMD_PLUGIN_LAST},
    {CMD_TILE, CMD_CLOSE_ALL},
    {CMD_SYSTEM_MEMORY, CMD_SYSTEM_OBJECTS},
    {CMD_FIRST_DOCUMENT, CMD_FIRST_DOCUMENT + 5},
    {SC_CLOSE, SC_CLOSE},
    {SC_MINIMIZE, SC_MAXIMIZE},
    {SC_RESTORE, SC_RESTORE},
    {0, 0xFFFF},
};

} // namespace

void Monkey::Note(const std::string& event)
{
    lastEvents_.push_back(Format("%d: %s", ++events_, event.c_str()));
    if (lastEvents_.size() > kRememberedEvents)
        lastEvents_.pop_front();
}

std::string Monkey::LastEvents() const
{
    std::string text;
    for (const std::string& event : lastEvents_)
        text += event + '\n';
    return text;
}

std::string Monkey::Tally() const
{
    std::string text;
    for (const auto& [what, count] : tally_)
        text += Format("%s: %d; ", what.c_str(), count);
    return text;
}

// ---- Single events

void Monkey::Command(UINT id)
{
    FinishDialogs();
    if (!app_.Menu(id).enabled)
        return;
    Note(Format("command %u", id));
    app_.Command(id);
    FinishDialogs();
}

void Monkey::PostAnything()
{
    OneIn(2) ? PostAnyCommand() : PostAnyRequest();
}

// Without a look at the menu, and without waiting for a dialog to close. A command that is sent, not posted,
// is carried out as soon as the program looks at its queue, and a request sent after it comes in the middle
// of its work, such as a render.
void Monkey::PostAnyCommand()
{
    const CommandRange range = AnyOf(kPostedCommands);
    UINT id = Between(range.first, range.last);
    if (id == CMD_EXIT || id == CMD_PRINT_TO_DEVICE || id == CMD_PRINT_SETUP ||
        (id >= CMD_HELP_CONTENTS && id <= CMD_HELP_ON_HELP))
        id = CMD_PREVIEW;
    if (OneIn(4)) {
        Note(Format("sent %u", id));
        SendNotifyMessageA(app_.Frame(), WM_COMMAND, id, 0);
        PostAnyRequest();
        return;
    }
    Note(Format("posted %u", id));
    app_.Post(id);
    app_.Settle();
}

// What the system and other programs ask of the windows, posted or sent. Left out are the system commands
// that wait for the user's keys or mouse (a move, a size, a menu) and those that reach outside the program,
// and a close of the frame unless a dialog holds the program: the frame's close may end it, which is right.
// A document is told to close at any moment, also under the save question that closing it asks.
void Monkey::PostAnyRequest()
{
    const HWND frame = app_.Frame(), client = app_.Child("MDICLIENT");
    const std::vector<HWND> documents = app_.Documents();
    const HWND document = documents.empty() ? nullptr : AnyOf(documents);
    const auto parameter = reinterpret_cast<WPARAM>(document);
    const bool held = app_.HasDialog();
    const HWND closed = held && OneIn(2) ? frame : document;
    struct Request {
        const char* name;
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Request requests[] = {
        {"system command", OneIn(2) || !document ? frame : document, WM_SYSCOMMAND,
         AnyOf(std::array<WPARAM, 6>{SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_NEXTWINDOW, SC_PREVWINDOW,
                                     SC_ARRANGE}),
         0},
        {"system close", closed, WM_SYSCOMMAND, SC_CLOSE, 0},
        {"close", closed, WM_CLOSE, 0, 0},
        {"log-off question", OneIn(4) && document ? document : frame, WM_QUERYENDSESSION, 0,
         AnyOf(std::array<LPARAM, 3>{0, LPARAM(ENDSESSION_LOGOFF), ENDSESSION_CLOSEAPP})},
        {"end of session", OneIn(4) && document ? document : frame, WM_ENDSESSION, WPARAM(OneIn(2)),
         LPARAM(ENDSESSION_LOGOFF)},
        {"destroy", AnyOf(std::array{frame, client, document}),
         static_cast<UINT>(OneIn(2) ? WM_DESTROY : WM_NCDESTROY), 0, 0},
        {"destroy document", client, WM_MDIDESTROY, parameter, 0},
        {"activate document", client, WM_MDIACTIVATE, parameter, 0},
        {"next document", client, WM_MDINEXT, OneIn(2) ? parameter : 0, OneIn(2)},
    };
    const Request& request = AnyOf(requests);
    if (!request.window)
        return;
    const bool sent = OneIn(2);
    Note(Format("%s %s to %s", sent ? "sent" : "posted", request.name,
                request.window == frame    ? "the frame"
                : request.window == client ? "the client"
                                           : "a document"));
    if (sent)
        SendNotifyMessageA(request.window, request.message, request.wParam, request.lParam);
    else
        PostMessageA(request.window, request.message, request.wParam, request.lParam);
    app_.Settle();
    // Waiting finds nothing wrong with a program that is gone.
    if (!app_.IsRunning())
        app_.Fail("Ended by a " + std::string{request.name});
    RestoreFrame();
}

// As the user would, from the task bar: a minimised frame hides the dialogs that it owns.
void Monkey::RestoreFrame()
{
    if (!IsIconic(app_.Frame()))
        return;
    Note("restore the frame");
    PostMessageA(app_.Frame(), WM_SYSCOMMAND, SC_RESTORE, 0);
    app_.Settle();
}

POINT Monkey::AnyPixel()
{
    // Mostly near the middle, where the page is.
    const RECT client = ClientRectOf(app_.Document());
    const int spread = OneIn(8) ? 2 : 3;
    return Center(client) + POINT{Between(-client.right, client.right) / spread,
                                  Between(-client.bottom, client.bottom) / spread};
}

// False where the active document is hidden or ends: a click there would start moving or sizing a window.
bool Monkey::MoveTo(POINT pixel)
{
    FinishDialogs();
    const HWND document = app_.Document();
    POINT screen = pixel;
    if (!document || !ClientToScreen(document, &screen) || !Contains(ClientRectOf(document), pixel) ||
        WindowFromPoint(screen) != document)
        return false;
    Note(Format("move %ld, %ld", pixel.x, pixel.y));
    app_.MoveToPixel(document, pixel);
    return true;
}

void Monkey::Button(bool down)
{
    if (std::exchange(buttonDown_, down) == down)
        return;
    Note(down ? "press" : "release");
    app_.LeftButton(down);
}

void Monkey::RightClick()
{
    Note("right click");
    app_.RightClick();
    // The release may have met a field of the dialog that the press has opened, and raised its menu.
    if (IsWindowVisible(FindWindowA(kMenuClass, nullptr)))
        app_.Keys({VK_ESCAPE});
    FinishDialogs();
}

// ---- Gestures

void Monkey::Click(POINT pixel)
{
    if (!MoveTo(pixel))
        return;
    Button(true);
    Button(false);
}

void Monkey::DoubleClick(POINT pixel, WORD modifier)
{
    if (!MoveTo(pixel))
        return;
    if (modifier)
        app_.SetKey(modifier, true);
    Button(true);
    Button(false);
    if (!app_.HasDialog()) {
        Note(Format("second click with key %d", modifier));
        app_.ClickAgain();
    }
    if (modifier)
        app_.SetKey(modifier, false);
}

void Monkey::Drag(POINT from, POINT to)
{
    if (!MoveTo(from))
        return;
    const WORD modifier = OneIn(6) ? AnyOf(std::array<WORD, 2>{VK_SHIFT, VK_CONTROL}) : 0;
    if (modifier)
        app_.SetKey(modifier, true);
    Button(true);
    MoveTo(Center(RectBetween(from, to)));
    MoveTo(to);
    if (modifier)
        app_.SetKey(modifier, false);
    // Interruptions in the middle of a drag are where tools go wrong.
    if (OneIn(15))
        RightClick();
    else if (OneIn(15))
        posting_ ? PostAnything() : AnyCommand();
    Button(false);
}

void Monkey::TypeText()
{
    for (int keys = Between(1, 8); keys > 0 && !app_.HasDialog(); --keys) {
        const char key = AnyOf(std::string_view{"AVTo wyg%&.1\n\b\b"});
        Note(Format("key %d", key));
        app_.Type({key});
    }
}

void Monkey::Build()
{
    const UINT command = Between(CMD_BUILD_ARC, CMD_BUILD_IMAGE);
    Command(command);
    const POINT from = AnyPixel();
    const bool tiny = OneIn(10);
    const auto nearby = [&] {
        return tiny ? from + POINT{Between(-2, 2), Between(-2, 2)} : Center(RectBetween(from, AnyPixel()));
    };
    const POINT to = nearby();
    Drag(from, to);
    drawn_.push_back(RectBetween(from, to));

    if (command == CMD_BUILD_TEXT) {
        TypeText();
        Click(nearby());
    }
    if (command == CMD_BUILD_ARC || command == CMD_BUILD_BEZIER || command == CMD_BUILD_POLYGON) {
        for (int points = Between(1, 4); points > 0; --points)
            OneIn(2) ? Click(nearby()) : Drag(nearby(), nearby());
        OneIn(2) ? Click(from) : DoubleClick(nearby());
    }
    if (MoveTo(AnyPixel()))
        RightClick();
}

// Aims at the zones of something that was built, or of whatever lies there now.
void Monkey::Edit()
{
    if (drawn_.empty())
        return Build();
    const RECT frame = Inflated(OneIn(2) ? drawn_.back() : AnyOf(drawn_), kMarkMargin, kMarkMargin);
    const auto zone = [&] {
        return TopLeft(frame) +
               POINT{Width(frame) * (2 * Between(0, kZonesAcross - 1) + 1) / (2 * kZonesAcross),
                     Height(frame) * (2 * Between(0, kZonesAcross - 1) + 1) / (2 * kZonesAcross)};
    };
    Command(CMD_SELECT_ALL);
    for (int steps = Between(1, 5); steps > 0; --steps) {
        if (OneIn(2))
            Command(CMD_SELECT_ALL);
        if (OneIn(6) && MoveTo(zone()))
            RightClick();
        else if (OneIn(4))
            Click({Center(frame).x, frame.bottom - kMarkMargin});
        else
            Drag(zone(), OneIn(2) ? zone() : AnyPixel());
    }
}

// Hovers around a place until the status bar offers the Edit zone, and takes it.
bool Monkey::OpenEditZone(POINT around)
{
    for (int tries = 0; tries < 15; ++tries) {
        const POINT pixel = around + POINT{Between(-12, 12), Between(-12, 6)};
        if (MoveTo(pixel) && app_.Status().starts_with("Edit")) {
            Click(pixel);
            return true;
        }
    }
    return false;
}

// Builds something whose vertices are known, to get into the editors, which chance alone would never find.
void Monkey::Reshape()
{
    const UINT command =
        AnyOf(std::array{CMD_BUILD_POLYGON, CMD_BUILD_BEZIER, CMD_BUILD_BEZIER, CMD_BUILD_TEXT});
    const POINT foot = AnyPixel();
    const std::array vertices{foot, foot + POINT{-60, -40}, foot + POINT{0, -90}, foot + POINT{60, -40}};
    Command(CMD_DESELECT_ALL);
    Command(command);
    if (command == CMD_BUILD_TEXT) {
        Click(foot - POINT{8, 4});
        TypeText();
        Click(vertices[2]);
    } else {
        std::ranges::for_each(vertices, [&](POINT vertex) { Click(vertex); });
        OneIn(2) ? Click(foot) : DoubleClick(foot + POINT{30, -15});
    }
    Command(CMD_PREVIEW); // Any command ends the building.
    Click(foot - POINT{0, 2});
    if (!OpenEditZone(foot + POINT{0, kMarkMargin}) || command == CMD_BUILD_TEXT)
        return;

    for (int steps = Between(2, 8); steps > 0; --steps) {
        const POINT vertex = AnyOf(vertices), other = AnyOf(vertices);
        switch (Between(0, 4)) {
        case 0: DoubleClick(vertex); break;
        case 1: DoubleClick(vertex, VK_CONTROL); break;
        case 2: DoubleClick(Center(RectBetween(vertex, other)), VK_SHIFT); break;
        default: Drag(vertex, OneIn(3) ? other : AnyPixel());
        }
    }
    if (MoveTo(foot))
        RightClick();
}

void Monkey::Modify()
{
    if (OneIn(2) || drawn_.empty()) {
        Command(CMD_SELECT_ALL);
    } else {
        Command(CMD_DESELECT_ALL);
        for (int picks = 0; picks < 2; ++picks)
            Click(Center(AnyOf(drawn_)));
    }
    Command(OneIn(5) ? Between(CMD_GROUP, CMD_UNGROUP) : Between(CMD_ALIGN, CMD_PULL));
    for (int steps = Between(0, 2); steps > 0; --steps)
        Command(Between(CMD_UNDO, CMD_REDO));
}

void Monkey::Fidget()
{
    switch (Between(0, 5)) {
    case 0: return OneIn(2) ? Click(AnyPixel()) : DoubleClick(AnyPixel());
    case 1: return TypeText();
    case 2:
        if (MoveTo(AnyPixel()))
            RightClick();
        return;
    case 3:
        Note("editing key");
        return app_.Keys({AnyOf(std::array<WORD, 3>{VK_DELETE, VK_ESCAPE, VK_INSERT})});
    case 4:
        Note("scroll");
        PostMessageA(app_.Document(), OneIn(2) ? WM_HSCROLL : WM_VSCROLL, Between(SB_LINEUP, SB_PAGEDOWN), 0);
        return app_.Settle();
    default: return Drag(AnyPixel(), AnyPixel());
    }
}

void Monkey::Resize()
{
    const HWND document = AnyOf(app_.Documents());
    const int width = Between(200, 1200), height = Between(200, 880);
    Note(Format("resize %d x %d", width, height));
    PostMessageA(app_.Child("MDICLIENT"), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(document), 0);
    if (OneIn(2))
        PostMessageA(document, WM_SYSCOMMAND, AnyOf(std::array{SC_MAXIMIZE, SC_RESTORE, SC_MINIMIZE}), 0);
    else if (OneIn(2) && !IsZoomed(document) && !IsIconic(document))
        MoveWindow(document, 0, 0, width, height, TRUE);
    else
        SetWindowPos(app_.Frame(), nullptr, 0, 0, std::max(width, 500), std::max(height, 400), SWP_NOMOVE);
    app_.Settle();
}

void Monkey::AnyCommand()
{
    const CommandRange range = AnyOf(kCommands);
    Command(Between(range.first, range.last));
}

void Monkey::Act()
{
    if (app_.Documents().size() > kMostDocuments)
        Command(CMD_CLOSE);
    if (!app_.Document())
        Command(CMD_NEW);
    if (IsIconic(app_.Document()) || ClassNameOf(app_.Document()) != "pscene") {
        AnyCommand();
        if (OneIn(2))
            Command(CMD_CLOSE);
        return;
    }

    constexpr void (Monkey::*kGestures[])() = {
        &Monkey::Build,  &Monkey::Build,      &Monkey::Build,      &Monkey::Edit,       &Monkey::Edit,
        &Monkey::Edit,   &Monkey::Modify,     &Monkey::Modify,     &Monkey::Modify,     &Monkey::Fidget,
        &Monkey::Fidget, &Monkey::AnyCommand, &Monkey::AnyCommand, &Monkey::AnyCommand, &Monkey::AnyCommand};
    if (posting_ && OneIn(3)) {
        for (int posts = Between(1, 4); posts > 0; --posts)
            PostAnything();
    } else if (OneIn(25))
        Resize();
    else if (OneIn(8))
        Reshape();
    else
        (this->*AnyOf(kGestures))();
    FinishDialogs();
    if (!app_.IsRunning())
        app_.Fail("Ended");

    const std::string undo = app_.Menu(CMD_UNDO).text;
    ++tally_[undo.substr(1, undo.find('\t') - 1)];
}

void Monkey::TidyUp()
{
    FinishDialogs();
    while (const HWND document = app_.Document()) {
        Note("save and close");
        if (ClassNameOf(document) == "pscene")
            app_.SavedScene();
        app_.Command(CMD_CLOSE);
        if (app_.HasDialog())
            app_.Dialog("Save on Exit").Press(IDNO);
    }
    for (const std::string& name : FilesHere()) {
        if (name.starts_with("saved"))
            DeleteFileA(name.c_str());
        else if (GetFileTypeCode(name) == FT_WSC)
            LoadScene(name);
    }
    drawn_.clear();
}
