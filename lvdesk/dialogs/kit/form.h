// Modal dialogs over a plain record.
//
// A dialog is one function that lists its controls, each with the value that it edits:
//
//     void LightForm(Form& form, Light& light)
//     {
//         form.Check(IDC_ACTIVE, light.active);
//         form.Number(IDC_ANGLE, light.angle, Whole(0, 360));
//         form.Chip(IDC_TINT, light.tint);
//         form.Enable({IDC_ANGLE, IDC_TINT}, light.active);
//         if (form.Button(IDC_RESET))
//             light = kDefaultLight;
//         form.Preview(IDC_SAMPLE, [&](HDC dc, const RECT& box) { DrawShadow(dc, box, light); });
//     }
//
//     bool EditLight(HWND owner, Light& light)
//     {
//         Light edited = light;
//         if (RunDialog("LIGHT", owner, LightForm, edited) != IDOK)
//             return false;
//         light = edited;
//         return true;
//     }
//
// The function runs once for each thing that the user does: the row it concerns stores the new value and
// answers true. Then it runs again, and every row makes its control show the record. So ranges, texts and
// enabling simply follow from the record, and whatever must happen only once belongs under an `if`.
// Templates are written with the macros of templates.h.
#pragma once

#include "common/win32.h"
#include "ctlkit32/ctlkit32.h"
#include "lvdesk/dialogs/kit/number_format.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

struct FormSession;

class Form {
public:
    // `event` is what the user did; without one the rows show their values.
    Form(FormSession& session, const MSG* event) : session_(session), event_(event) {}

    HWND Window() const;

    // ---- Rows that edit a value. Each answers true when the user has just changed it.

    // An edit field, with its spin if the template has one at id + 1. Typing is filtered at once; the value
    // is clamped and stored when the user turns to anything else, Enter included. A value that the user does
    // not touch is left exactly as it is, even out of range.
    bool Number(int id, int& value, const NumberFormat& format);
    bool Number(int id, LONG& value, const NumberFormat& format);
    // The value is the number shown: 1.5 in Hundredths(1, 10000) reads "1.50".
    bool Number(int id, float& value, const NumberFormat& format);

    bool Text(int id, std::string& text, int maxLength);

    // A check box over a bool or an integer flag.
    template <class Flag>
    bool Check(int id, Flag& flag)
    {
        return CheckRow(id, flag != Flag{}) && Assign(flag, static_cast<Flag>(flag == Flag{}));
    }

    // One radio button, which stands for `choice`.
    template <class Value, class Choice>
    bool Radio(int id, Value& value, Choice choice)
    {
        const auto chosen = static_cast<Value>(choice);
        return CheckRow(id, value == chosen) && Assign(value, chosen);
    }

    // Radio buttons with consecutive ids, one for each choice.
    template <class Value, class Choice>
    bool Radios(int firstId, Value& value, std::initializer_list<Choice> choices)
    {
        bool changed = false;
        for (const Choice choice : choices)
            changed |= Radio(firstId++, value, choice);
        return changed;
    }

    // An owner-drawn radio button. It takes the size of one of its bitmap's three images.
    template <class Value, class Choice>
    bool PictureButton(int id, Value& value, Choice choice, const char* bitmap, int depth)
    {
        const auto chosen = static_cast<Value>(choice);
        return PictureRow(id, value == chosen, bitmap, depth) && Assign(value, chosen);
    }

    // A drop-down list or a list box over an index or an enum that counts from 0. Also answers true when the
    // user picks the current entry again.
    template <class Index>
    bool List(int id, Index& index, const std::vector<std::string>& entries)
    {
        int selection = static_cast<int>(index);
        if (!ListRow(id, selection, entries))
            return false;
        index = static_cast<Index>(selection);
        return true;
    }

    bool Chip(int id, COLORREF& color);
    // A chip with CHIP_ENABLE_DISABLE.
    bool Chip(int id, ChipInfo& chip);

    // Switchable chips with consecutive ids; bit i of the mask tells whether colour i is in use.
    // Keeps at least two of them on, first of all in the mask it is given.
    template <class Mask>
    bool GradientChips(int firstId, std::span<COLORREF> colors, Mask& mask)
    {
        auto bits = static_cast<unsigned>(mask);
        const bool changed = GradientRow(firstId, colors, bits);
        mask = static_cast<Mask>(bits);
        return changed;
    }

    // ---- Rows that only show

    void Label(int id, const std::string& text);
    // The directory of a file, shortened to the label's width.
    void DirectoryLabel(int id, const std::string& filePath);
    // "Inches", "mm's" or "Pixels".
    void UnitLabel(int id, PageUnit unit);
    void TextColor(int id, COLORREF color);
    // Grey text in the labels firstId to lastId, which are hidden unless `shown`.
    void Note(int firstId, int lastId, bool shown = true);

    // A field, list or chip takes along its spin and the IDC_STATIC label just before it in the template.
    // Name a control in one Enable and one Show at most, or it will flicker.
    void Enable(std::initializer_list<int> ids, bool enabled);
    void Show(std::initializer_list<int> ids, bool shown);
    // Every control whose id lies from firstId to lastId.
    void ShowRange(int firstId, int lastId, bool shown);

    // ---- The preview

    // Paints a PREVIEW_BOX without flicker. The context is an off-screen one, registered with gdx32 and
    // cleared to the dialog's colour; the box begins at (0, 0). Every change and every button restarts the
    // timer that repaints it.
    void Preview(int id, const std::function<void(HDC dc, const RECT& box)>& draw);
    // Repaints it as soon as this event is done, without waiting for the timer.
    void RedrawPreviewNow();

    // ---- Events

    // True once, before the controls are first filled.
    bool Opening();
    // True when the button was pressed. OK and Cancel end the dialog by themselves unless they are asked for
    // here; then it stays open until End.
    bool Button(int id);
    // True at each tick of a timer that the dialog has set on Window().
    bool Timer(UINT_PTR id);
    // The event, if it is this message: WM_COMMAND, WM_HSCROLL, WM_VSCROLL, a mouse message, WM_SETCURSOR,
    // WM_DESTROY or one from WM_USER up. Else null.
    const MSG* Message(UINT message);
    // Answers the message being handled, in place of the default handling.
    void Reply(LRESULT result);
    // Whether anything has been typed into a number field since the dialog opened.
    bool Typed() const;
    void End(int result);

private:
    friend struct FormSession;

    template <class Value>
    static bool Assign(Value& value, Value to)
    {
        const bool changed = value != to;
        value = to;
        return changed;
    }

    bool Showing() const { return event_ == nullptr; }
    HWND Item(int id) const;
    bool Is(UINT message, int id) const;
    bool IsCommand(int id, UINT notification) const;
    bool Take(bool changed);
    bool NumberRow(int id, double& value, const NumberFormat& format);
    bool CheckRow(int id, bool checked);
    bool PictureRow(int id, bool current, const char* bitmap, int depth);
    bool ListRow(int id, int& selection, const std::vector<std::string>& entries);
    bool GradientRow(int firstId, std::span<COLORREF> colors, unsigned& mask);

    FormSession& session_;
    const MSG* event_;
    bool taken_ = false;     // a row has used the event, so the controls must be brought up to date
    bool changed_ = false;   // and the preview too
    bool redrawNow_ = false; // without delay
    bool pressed_ = false;   // the event was a button that the dialog handles itself
};

struct DialogOptions {
    UINT previewDelay = 500; // milliseconds from the last change to the repaint
    int centerStep = 0;      // see CenterWindow
};

// Runs a template of the program, centred over its owner. Answers IDOK, IDCANCEL or what was given to End;
// IDCANCEL too if the dialog cannot be opened.
int RunDialog(const char* templateName, HWND owner, const std::function<void(Form&)>& describe,
              const DialogOptions& options = {});

template <class Record>
int RunDialog(const char* templateName, HWND owner, void (*describe)(Form&, Record&), Record& record,
              const DialogOptions& options = {})
{
    return RunDialog(
        templateName, owner, [&](Form& form) { describe(form, record); }, options);
}

// Form::DirectoryLabel, for a dialog that is no form.
void ShowDirectory(HWND dialog, int id, const std::string& filePath);

// The string resources firstId to lastId, as the entries of a list.
std::vector<std::string> LoadTexts(UINT firstId, UINT lastId);
