#include "tests/probe/probe.h"

#include "common/guards.h"
#include "common/owner.h"
#include "common/window.h"
#include "tests/support/handle_count.h"
#include "tests/support/import_patch.h"

#include <iterator>

namespace {

ProbeBlock& SharedBlock()
{
    static const OwnedHandle mapping{
        OpenFileMappingA(FILE_MAP_WRITE, FALSE, ProbeObjectName("block", GetCurrentProcessId()).c_str())};
    static void* const view = MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, 0);
    return *static_cast<ProbeBlock*>(view);
}

// A modal dialog is shown only when its loop first runs dry, which a timer that is due can prevent.
BOOL CALLBACK IsNoPendingDialog(HWND window, LPARAM)
{
    const HWND owner = GetWindow(window, GW_OWNER);
    return ClassNameOf(window) != "#32770" || IsWindowVisible(window) || !owner || IsWindowEnabled(owner);
}

// A timer comes last of all messages, and only from a loop that takes every kind.
void CALLBACK OnIdle(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!EnumThreadWindows(GetCurrentThreadId(), IsNoPendingDialog, 0))
        return;
    KillTimer(nullptr, timer);
    const std::string name = ProbeObjectName("idle", GetCurrentProcessId());
    SetEvent(OwnedHandle{OpenEventA(EVENT_MODIFY_STATE, FALSE, name.c_str())}.Get());
}

void ReadMenuItem(HWND frame, ProbeBlock& block)
{
    const HMENU menu = GetMenu(frame);
    SendMessageA(frame, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    block.menuState = GetMenuState(menu, block.command, MF_BYCOMMAND);
    block.text[0] = '\0';
    GetMenuStringA(menu, block.command, block.text, sizeof block.text, MF_BYCOMMAND);
}

void ReadPixels(ProbeBlock& block)
{
    RECT client{};
    GetClientRect(block.window, &client);
    const bool fits = int64_t{client.right} * client.bottom <= std::ssize(block.pixels);
    block.size = fits ? SIZE{client.right, client.bottom} : SIZE{};

    const WindowDC window = BorrowDC(block.window);
    const OwnedBitmap bitmap{CreateCompatibleBitmap(window.Get(), block.size.cx, block.size.cy)};
    const OwnedDC copy{CreateCompatibleDC(window.Get())};
    {
        const Selected selected{copy.Get(), bitmap.Get()};
        const SavedDC mapping{window.Get()};
        SetMapMode(window.Get(), MM_TEXT);
        SetWindowOrgEx(window.Get(), 0, 0, nullptr);
        SetViewportOrgEx(window.Get(), 0, 0, nullptr);
        BitBlt(copy.Get(), 0, 0, block.size.cx, block.size.cy, window.Get(), 0, 0, SRCCOPY);
    }
    BITMAPINFO info{{sizeof(BITMAPINFOHEADER), block.size.cx, -block.size.cy, 1, 32, BI_RGB}};
    GetDIBits(copy.Get(), bitmap.Get(), 0, block.size.cy, block.pixels, &info, DIB_RGB_COLORS);
}

Usage ReadUsage()
{
    Usage usage{.handles = OpenHandleCount(),
                .blocks = FindExport<int (*)()>(GetModuleHandleA("gdx32"), "CountLiveBlocks")(),
                .heapsIntact = true};
    HANDLE heaps[64];
    const DWORD count = std::min<DWORD>(GetProcessHeaps(std::size(heaps), heaps), std::size(heaps));
    for (const HANDLE heap : std::span{heaps, count}) {
        usage.heapsIntact &= HeapValidate(heap, 0, nullptr) != FALSE;
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
            usage.heapBytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
        HeapUnlock(heap);
    }
    return usage;
}

// True from the chosen step on.
bool DiskIsFull()
{
    ProbeBlock& block = SharedBlock();
    if (--block.step > 0)
        return false;
    if (block.mishap == Mishap::Kill)
        TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    SetLastError(ERROR_DISK_FULL);
    return true;
}

void BreakSaving()
{
    // Only the debug log writes without an offset.
    static const ImportPatch write{
        "WriteFile",
        +[](HANDLE file, const void* data, DWORD size, DWORD* done, OVERLAPPED* at)
             WINAPI -> BOOL { return !(at && DiskIsFull()) && WriteFile(file, data, size, done, at); }};
    static const ImportPatch flush{"FlushFileBuffers", +[](HANDLE file) WINAPI -> BOOL {
                                       return !DiskIsFull() && FlushFileBuffers(file);
                                   }};
    static const ImportPatch move{"MoveFileExA",
                                  +[](const char* from, const char* to, DWORD flags) WINAPI -> BOOL {
                                      return !DiskIsFull() && MoveFileExA(from, to, flags);
                                  }};
}

void Serve(HWND frame, ProbeBlock& block)
{
    switch (block.request) {
    case ProbeRequest::SignalWhenIdle: SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnIdle); break;
    case ProbeRequest::SendInput: SendInput(block.inputCount, block.inputs, sizeof(INPUT)); break;
    case ProbeRequest::ReadMenuItem: ReadMenuItem(frame, block); break;
    case ProbeRequest::MapPoint: LPtoDP(BorrowDC(block.window).Get(), &block.point, 1); break;
    case ProbeRequest::ReadPixels: ReadPixels(block); break;
    case ProbeRequest::ReadUsage: block.usage = ReadUsage(); break;
    case ProbeRequest::BreakSaving: BreakSaving(); break;
    case ProbeRequest::Fault: SendMessageA(frame, WM_GETMINMAXINFO, 0, 0); break;
    }
}

} // namespace

// A WH_CALLWNDPROC hook.
extern "C" LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam)
{
    // From the first message on, before the test asks for anything.
    static const bool counting = (CountHandles(), true);
    (void)counting;
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == ProbeMessage())
        Serve(call->hwnd, SharedBlock());
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
