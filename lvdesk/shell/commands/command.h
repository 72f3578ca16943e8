// The command tables, one for each menu.
#pragma once

#include "common/win32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/commands.h"
#include "lvdesk/base/tool_mode.h"
#include "lvdesk/screen/input.h"

#include <span>

// A handler runs only when its command applies (command_rules.cpp), with the view mapped and, but for Cut,
// Copy, Paste and the Window menu, no tool running. The bars' buttons are brought up to date after it.
struct Command {
    UINT id;
    HDC dc;      // the active document, or null
    HWND window; // its window

    // Has all of the document's window repainted.
    void Repaint() const { InvalidateRect(window, nullptr, FALSE); }
};

struct CommandRow {
    using Handler = void (*)(const Command& command);

    UINT first, last;
    Handler handler;

    constexpr CommandRow(UINT from, UINT to, Handler run) : first{from}, last{to}, handler{run} {}
    constexpr CommandRow(UINT id, Handler run) : CommandRow{id, id, run} {}
};

// The handler of a command that is one call on the document, with any further arguments:
// {CMD_REDO, OnDocument<RedoStep>}, {CMD_BUILD_ARC, OnDocument<BeginBuildGE, GE_ARC>}.
template <auto operation, auto... arguments>
void OnDocument(const Command& command)
{
    operation(command.dc, arguments...);
}

// The handler of a dialog that answers whether it has changed the document's picture.
template <auto dialog>
void RepaintAfter(const Command& command)
{
    if (dialog(command.dc))
        command.Repaint();
}

// The handler of a command that starts a tool.
template <auto tool>
void StartTool(const Command& command)
{
    tool(command.dc, ToolEvent{TOOL_EVENT_START, GetMousePosition(command.dc).position});
}

// The handler of a call that needs nothing.
template <auto operation>
void Call(const Command&)
{
    operation();
}

using CommandTable = std::span<const CommandRow>;

extern const CommandTable kFileCommands;
extern const CommandTable kEditCommands;
extern const CommandTable kOptionCommands;
extern const CommandTable kViewCommands;
extern const CommandTable kBuildCommands;
extern const CommandTable kSelectCommands;
extern const CommandTable kModifyCommands;
extern const CommandTable kImageCommands;
extern const CommandTable kLayerCommands;
extern const CommandTable kWindowCommands;
extern const CommandTable kHelpCommands;

// Null for an id that is in none of the tables.
CommandRow::Handler HandlerOf(UINT id);
