// What the kit keeps while a dialog is open. For the kit's own files only.
#pragma once

#include "lvdesk/dialogs/kit/form.h"

#include <map>
#include <optional>

// Events of the kit's own. wParam is the control's id, as in the notifications of ctlkit32.
constexpr UINT FORM_OPENING = WM_APP + 0x100;
constexpr UINT FORM_TYPING_DONE = WM_APP + 0x101;

struct FormSession {
    const std::function<void(Form&)>& describe;
    DialogOptions options;
    HWND window = nullptr;

    bool showing = false; // the controls' notifications are echoes of the kit's own changes
    bool ended = false;
    bool typed = false;
    int fieldBeingTyped = 0; // its text is newer than its value
    int previewId = 0;
    std::optional<LRESULT> reply{};

    // What the controls were last given, where they cannot be asked cheaply.
    std::map<int, COLORREF> textColors{};
    std::map<int, std::vector<std::string>> listEntries{};
    std::map<int, bool> pressedPictures{};

    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void ShowValues();
    void FinishTyping();
    void RedrawPreview();
    void Open();
    void OnCommand(WPARAM wParam, LPARAM lParam);
    INT_PTR ColorLabel(HDC dc, HWND label) const;
};
