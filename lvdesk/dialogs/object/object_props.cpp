/*
 * Lets the user edit the properties of one element or, when the element is null, the defaults for
 * new objects of a type. PropsForm describes the dialog around a PropsDraft: identity, page
 * buttons, the rows of the current page, OK and Cancel, and the sample. OK goes through Confirm,
 * which first measures the element with its new properties. The caller gets the edited properties
 * back as a value, or nothing if the dialog was not confirmed, and applies them itself.
 */
#include "lvdesk/dialogs/object/object_props.h"

#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/dialogs/object/object_props_ids.h"
#include "lvdesk/dialogs/object/props_draft.h"
#include "lvdesk/scene/registry.h"

namespace {

constexpr DialogOptions kOptions{.previewDelay = 1000};
constexpr int kPageButtonDepth = 1;
constexpr int kRefusalBeeps = 25;

struct PageButton {
    int id;
    PropsPage page;
    const char* bitmap;
};

constexpr PageButton kPageButtons[] = {
    {IDC_PROPS_STYLE_PAGE, PropsPage::Style, "Style"},
    {IDC_PROPS_OUTLINE_PAGE, PropsPage::Outline, "Outline"},
    {IDC_PROPS_SHADOW_PAGE, PropsPage::Shadow, "Shadow"},
    {IDC_PROPS_POSITION_PAGE, PropsPage::Position, "Position"},
    {IDC_PROPS_FONT_PAGE, PropsPage::Font, "Font"},
    {IDC_PROPS_BLEND_PAGE, PropsPage::Blend, "Blend"},
};

// It lasts from one opening to the next.
PropsPage gPage = PropsPage::Style;

// A new Image gets its place in the scene only after the dialog.
bool HasPlace(const GE* element)
{
    return element && !(element->type == GE_IMAGE && element->data.image.width == 0);
}

// Style, Outline and Shadow are available for every draft, which is why Style can serve as the
// page to fall back on.
bool IsAvailable(PropsPage page, const PropsDraft& draft)
{
    switch (page) {
    case PropsPage::Position: return HasPlace(draft.element);
    case PropsPage::Font: return draft.type == GE_TEXT;
    case PropsPage::Blend: return draft.type == GE_IMAGE;
    default: return true;
    }
}

// An asterisk marks the layers on which an element cannot be picked.
std::vector<std::string> LayerEntries(const LayerSettings& layers)
{
    std::vector<std::string> entries;
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        entries.emplace_back(TextOf(layers.layerNames[layer - 1]));
        // The flags must equal GEF_LAYERVISIBLE exactly: a hidden layer gets the asterisk, and so
        // does a visible one with a further flag set.
        if (layers.FlagsOf(layer) != GEF_LAYERVISIBLE)
            entries.back() += " *";
    }
    return entries;
}

void IdentityRows(Form& form, PropsDraft& draft)
{
    const char* const typeName = GetGETypeName(draft.type);
    form.Label(IDC_PROPS_FRAME, Format(draft.element ? "%s Preference" : "%s Default Preference", typeName));
    form.Label(IDC_PROPS_NOTE_TYPE, Format("new %s Objects", typeName));
    form.Note(IDC_PROPS_NOTE, IDC_PROPS_NOTE_LAST, !draft.element);

    form.Text(IDC_PROPS_NAME, draft.edited.name, kGENameSize - 1);
    // Layers count from 1 and list entries from 0, so layer 3 is entry 2.
    int index = draft.edited.layer - 1;
    if (form.List(IDC_PROPS_LAYER, index, LayerEntries(SceneOf(draft.dc).layers)))
        draft.edited.layer = index + 1;
    form.ShowRange(IDC_PROPS_NAME - 1, IDC_PROPS_LAYER, draft.element != nullptr);
    // An Image without a place yet shows these fields but cannot change them; for defaults they
    // are hidden altogether.
    form.Enable({IDC_PROPS_NAME, IDC_PROPS_LAYER}, HasPlace(draft.element));
}

enum class PropsFit { Fits, Overflows, Unmeasured };

// Tells the user when the element could not take the values.
PropsFit CheckPropsOverflow(const PropsDraft& draft)
{
    // Defaults and an Image not yet placed have no position, so there is nothing that could
    // overflow.
    if (!HasPlace(draft.element))
        return PropsFit::Fits;
    const auto [box, failure] = BoundsWithProps(draft.dc, draft.original, draft.Result(), draft.element);
    // Only this failure is reported here. Any other one that yields no box also ends as
    // Unmeasured, but without a message from this function.
    if (failure == PropsFailure::UnmeasurableText)
        ShowMessageBox(nullptr, MSG_BAD_FONT);
    if (!box)
        return PropsFit::Unmeasured;
    return ZelGEOverflow16BitTest(draft.dc, box->left, box->top, box->right, box->bottom)
               ? PropsFit::Overflows
               : PropsFit::Fits;
}

// An element that would leave the coordinate range closes the dialog as cancelled, with the library's
// overflow flag set, so that the caller can offer the element again as it was.
void Confirm(Form& form, const PropsDraft& draft)
{
    switch (CheckPropsOverflow(draft)) {
    case PropsFit::Fits: return form.End(IDOK);
    // ShowPropsDialog returns nothing here, just as for a real Cancel; the flag is what tells the
    // two apart.
    case PropsFit::Overflows: ZelGEOverflowed16Bit(TRUE); return form.End(IDCANCEL);
    // The dialog stays open, so the user can change the values and try again.
    case PropsFit::Unmeasured: return;
    }
}

void ButtonRows(Form& form, PropsDraft& draft)
{
    form.Show({IDC_PROPS_RESET}, !draft.element && draft.type == GE_IMAGE);
    if (form.Button(IDC_PROPS_RESET)) {
        draft.fill.picture.clear();
        form.RedrawPreviewNow();
    }

    // This runs after the page's rows, so a picture chosen or cleared there counts in the same
    // pass.
    form.Enable({IDOK}, !draft.LacksPicture());
    for (const int id : {IDOK, IDCANCEL}) {
        if (!form.Button(id))
            continue;
        // The screen colour picker belongs to a chip of this dialog.
        if (GetColorActiveFlag())
            BeepTimes(kRefusalBeeps, MB_ICONWARNING);
        else if (id == IDCANCEL)
            form.End(id);
        else
            Confirm(form, draft);
    }
}

void PropsForm(Form& form, PropsDraft& draft, OwnedGE& sample)
{
    IdentityRows(form, draft);
    for (const PageButton& button : kPageButtons) {
        // The button may change gPage, so the buttons come before PageRows, which then describes
        // the new page at once.
        form.PictureButton(button.id, gPage, button.page, button.bitmap, kPageButtonDepth);
        form.Enable({button.id}, IsAvailable(button.page, draft));
    }
    PageRows(form, draft, gPage);
    ButtonRows(form, draft);
    form.Preview(IDC_PROPS_SAMPLE, [&](HDC dc, const RECT& box) { DrawPropsSample(dc, box, draft, sample); });
}

} // namespace

std::optional<GEProps> ShowPropsDialog(HDC dc, const GEProps& props, const GE* element)
{
    PropsDraft draft{dc, props, element};
    // The remembered page may not suit this element: after a text was left on Font, an Image would
    // open on a disabled page. A missing picture also leads to Style.
    if (!IsAvailable(gPage, draft) || draft.LacksPicture())
        gPage = PropsPage::Style;
    // Confirming and cancelling are both refused while this flag is set, so one left over from
    // earlier would keep the dialog from closing.
    SetColorActiveFlag(FALSE);

    // The sample is kept outside the form's passes, so it lasts from one repaint to the next until
    // the dialog has closed.
    OwnedGE sample;
    const auto describe = [&](Form& form) { PropsForm(form, draft, sample); };
    if (RunDialog("GEPROPS", gApp.frame, describe, kOptions) != IDOK)
        return {};
    return draft.Result();
}

void EditDefaultProps(HDC dc, GEType type)
{
    // The null element selects the defaults mode, without name, layer or overflow test. On Cancel
    // the stored defaults stay untouched.
    if (const std::optional<GEProps> edited = ShowPropsDialog(dc, DefaultPropsOf(dc, type), nullptr))
        SetDefaultProps(dc, *edited);
}
