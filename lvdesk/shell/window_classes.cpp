/*
 * Registers the window classes and keeps two counts that tell where a message finds the program.
 * Counted wraps each class's procedure: it counts the handler as at work and drops destroy
 * messages that come outside the program's own window requests. The guard objects raise and lower
 * the counts, and the query functions read them.
 */
#include "lvdesk/shell/window_classes.h"

#include "lvdesk/base/app.h"

#include <algorithm>

namespace {

// A private device context lasts as long as its window, which is what lets it serve as a document's key.
constexpr UINT kBarStyle = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
constexpr UINT kMainStyle = kBarStyle | CS_DBLCLKS | CS_SAVEBITS;

// Counts rather than flags, because handlers and requests nest: the end of an inner one must not
// hide the outer one.
int gHandlersAtWork = 0;
int gOwnWindowRequests = 0;

// The procedure is a template argument because a window procedure has no room for an extra
// parameter; each instance is a plain function that Windows can call.
template <WNDPROC procedure>
LRESULT CALLBACK Counted(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HandlerAtWork working;
    if (!TakesDestroyMessage(message))
        return 0;
    return procedure(window, message, wParam, lParam);
}

struct WindowClass {
    const char* name;
    WNDPROC procedure;
    UINT style;
    const char* icon = nullptr;
    const char* menu = nullptr;
};

constexpr WindowClass kClasses[] = {
    {kFrameClass, Counted<FrameWndProc>, kMainStyle, kProgramIcon, "MenuMenu"},
    {kStatusClass, Counted<StatusWndProc>, kBarStyle},
    {kToolbarClass, Counted<ToolbarWndProc>, kBarStyle},
    {kRibbonClass, Counted<RibbonbarWndProc>, kBarStyle},
    {kSceneClass, Counted<SceneWndProc>, kMainStyle},
    {kImageClass, Counted<ImageWndProc>, kMainStyle},
};

bool Register(const WindowClass& row)
{
    const WNDCLASSA description{
        .style = row.style,
        .lpfnWndProc = row.procedure,
        .hInstance = gApp.instance,
        .hIcon = row.icon ? LoadIconA(gApp.instance, row.icon) : nullptr,
        .hCursor = LoadCursorA(nullptr, IDC_ARROW),
        .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1),
        .lpszMenuName = row.menu,
        .lpszClassName = row.name,
    };
    return RegisterClassA(&description);
}

} // namespace

bool RegisterClasses()
{
    // Stops at the first class that fails, leaving the later ones unregistered.
    return std::ranges::all_of(kClasses, Register);
}

HandlerAtWork::HandlerAtWork()
{
    ++gHandlersAtWork;
}

HandlerAtWork::~HandlerAtWork()
{
    --gHandlersAtWork;
}

OwnWindowRequest::OwnWindowRequest()
{
    ++gOwnWindowRequests;
}

OwnWindowRequest::~OwnWindowRequest()
{
    --gOwnWindowRequests;
}

bool IsOwnWindowRequest()
{
    return gOwnWindowRequests > 0;
}

bool TakesDestroyMessage(UINT message)
{
    return (message != WM_DESTROY && message != WM_NCDESTROY) || IsOwnWindowRequest();
}

bool FindsProgramAtRest()
{
    // The handler that asks is itself counted, so 1 means rest. A message handled inside a dialog
    // that another handler opened finds 2.
    return gHandlersAtWork <= 1;
}
