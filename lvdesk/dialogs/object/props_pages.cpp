// The six pages of Object Preferences.
#include "common/numeric.h"
#include "common/text.h"
#include "lvdesk/dialogs/file/common_dialogs.h"
#include "lvdesk/dialogs/object/object_props_ids.h"
#include "lvdesk/dialogs/object/props_draft.h"
#include "lvdesk/scene/view.h"

namespace {

// Whole percentages, shared by the fill's transparency, the shadow's transparency and its mix.
constexpr NumberFormat kPercent = Whole(0, 100);
constexpr NumberFormat kSides = Whole(3, 30);
constexpr NumberFormat kBlur = Whole(0, 30);
constexpr NumberFormat kSpacing = Whole(-25, 100);
constexpr NumberFormat kGamma{.range = {0, 100}, .flags = NUMTEXT_SIGN};
constexpr NumberFormat kCutoff = Whole(1, 255);
constexpr NumberFormat kScale = Hundredths(1, 10000);
constexpr NumberFormat kShear = Hundredths(-1000, 1000);
constexpr NumberFormat kRotation = Hundredths(-36000, 36000);

constexpr int kFarthestInches = 50;
constexpr int kFarthestPixels = 4096;
constexpr int kRoundCap = 0;
constexpr int kSquareCap = 1;
constexpr int kTenthsPerPoint = 10;

constexpr FillControls kFillControls{.list = IDC_PROPS_FILL,
                                     .colorChip = IDC_PROPS_COLOR,
                                     .linearChips = IDC_PROPS_LINEAR_CHIPS,
                                     .radialChips = IDC_PROPS_RADIAL_CHIPS,
                                     .pictureName = IDC_PROPS_PICTURE,
                                     .browse = IDC_PROPS_BROWSE,
                                     .directory = IDC_PROPS_DIRECTORY,
                                     .crop = IDC_PROPS_CROP,
                                     .namesLostPicture = false};

// Whether the Position page counts from the element as it is. It lasts from one opening to the next.
bool gRelative = false;

// Numbers come in runs and wait for the sample's timer; a choice shows at once.
void ShowAtOnce(Form& form, bool chosen)
{
    // The row that yields `chosen` runs first, as the argument of the call, so the draft already
    // holds the new choice when the sample is drawn.
    if (chosen)
        form.RedrawPreviewNow();
}

// A length in the page's unit, with the label that names the unit.
bool LengthRow(Form& form, HDC dc, int id, int unitId, auto& length, int minimum, int maximum)
{
    form.UnitLabel(unitId, GetPageUnits(dc));
    return form.Number(id, length, Length(GetSceneUnits(dc), GetPageUnits(dc), minimum, maximum));
}

// ---- Style, Outline and Shadow

void ShowStyleControls(Form& form, FillStyle style, bool shown)
{
    // With `shown` false every call here hides its controls, whatever the fill. Chips and picture
    // controls go by range, so their ids must stay consecutive.
    const bool linear = shown && style == FillStyle::Linear;
    const bool radial = shown && style == FillStyle::Radial;
    form.Show({IDC_PROPS_FILL, IDC_PROPS_TRANSPARENCY, IDC_PROPS_SIDES, IDC_PROPS_ANTI_ALIAS, IDC_PROPS_CAPS,
               IDC_PROPS_ROUND, IDC_PROPS_SQUARE},
              shown);
    form.Show({IDC_PROPS_COLOR}, shown && style == FillStyle::Filled);
    form.ShowRange(IDC_PROPS_LINEAR_CHIPS, IDC_PROPS_LINEAR_CHIPS + kFillColorCount - 1, linear);
    form.ShowRange(IDC_PROPS_RADIAL_CHIPS, IDC_PROPS_RADIAL_CHIPS + kFillColorCount - 1, radial);
    form.Show({IDC_PROPS_CYCLES, IDC_PROPS_BANDED}, linear || radial);
    form.Show({IDC_PROPS_ANGLE}, linear);
    form.ShowRange(IDC_PROPS_PICTURE_FIRST, IDC_PROPS_CROP, shown && style == FillStyle::Image);
}

void StylePage(Form& form, PropsDraft& draft, bool shown)
{
    GEAttributes& style = draft.edited.attr;
    if (draft.LacksPicture())
        AskForMissingPicture(form, kFillControls);
    FillRows(form, kFillControls, draft.fill, draft.offeredFills);
    form.Number(IDC_PROPS_CYCLES, style.cycles, kCyclesFormat);
    FillAngleRow(form, IDC_PROPS_ANGLE, style.fillAngle);
    ShowAtOnce(form, form.Check(IDC_PROPS_BANDED, style.banded));
    form.Number(IDC_PROPS_TRANSPARENCY, style.transparency, kPercent);
    form.Check(IDC_PROPS_ANTI_ALIAS, style.antiAlias);

    // Sides are a regular polygon's own data. For another type the row is not run at all, and the
    // field is only greyed.
    if (draft.type == GE_REGPOLY)
        form.Number(IDC_PROPS_SIDES, draft.edited.data.regPoly.sides, kSides);
    form.Enable({IDC_PROPS_SIDES}, draft.type == GE_REGPOLY);
    ShowAtOnce(form, form.Radios(IDC_PROPS_ROUND, style.endCap, {kRoundCap, kSquareCap}));
    form.Enable({IDC_PROPS_CAPS, IDC_PROPS_ROUND, IDC_PROPS_SQUARE}, draft.type == GE_LINE);
    // Last, because FillRows may have changed the fill in this same pass, and the controls must
    // follow the new one.
    ShowStyleControls(form, draft.fill.style, shown);
}

void OutlinePage(Form& form, PropsDraft& draft)
{
    LOGPEN& pen = draft.edited.attr.pen;
    // Choosing Outline Only switches a hidden outline on, and it stays on when the user returns to
    // a filled style. The fill must be up to date here, so StylePage has to run first.
    draft.outlineVisible |= draft.NeedsOutline();
    ShowAtOnce(form, form.Check(IDC_PROPS_OUTLINE_VISIBLE, draft.outlineVisible));
    ShowAtOnce(form, form.Chip(IDC_PROPS_OUTLINE_COLOR, pen.lopnColor));
    // The limit grows with the page: one of 8000 by 6000 units allows an outline of 14000 / 10 =
    // 1400, and on the Shadow page a drop of 14000 / 4 = 3500.
    LengthRow(form, draft.dc, IDC_PROPS_OUTLINE_SIZE, IDC_PROPS_OUTLINE_UNIT, pen.lopnWidth.x, 0,
              draft.LargestOutline());
    form.Enable({IDC_PROPS_OUTLINE_VISIBLE}, !draft.NeedsOutline());
    form.Enable({IDC_PROPS_OUTLINE_COLOR, IDC_PROPS_OUTLINE_SIZE, IDC_PROPS_OUTLINE_UNIT},
                draft.outlineVisible);
}

void ShadowPage(Form& form, PropsDraft& draft)
{
    GEAttributes& style = draft.edited.attr;
    ShowAtOnce(form, form.Radios(IDC_PROPS_SHADOW_STYLES, style.shadowStyle,
                                 {SHADOW_NONE, SHADOW_ON_BACKGROUND, SHADOW_ON_OBJECTS}));
    ShowAtOnce(form, form.Chip(IDC_PROPS_SHADOW_COLOR, style.shadowColor));
    form.Number(IDC_PROPS_SHADOW_TRANSPARENCY, style.shadowTransparency, kPercent);
    LengthRow(form, draft.dc, IDC_PROPS_DROP, IDC_PROPS_DROP_UNIT, style.shadowDrop, 0, draft.LargestDrop());
    form.Number(IDC_PROPS_MIX, style.shadowMix, kPercent);
    form.Number(IDC_PROPS_BLUR, style.shadowBlur, kBlur);
    form.Enable({IDC_PROPS_SHADOW_COLOR, IDC_PROPS_SHADOW_TRANSPARENCY, IDC_PROPS_DROP, IDC_PROPS_DROP_UNIT,
                 IDC_PROPS_MIX, IDC_PROPS_BLUR},
                style.shadowStyle != SHADOW_NONE);
}

// ---- Position

int FarthestCenter(HDC dc)
{
    // Inches serve for every unit other than pixels: at 1000 scene units to the inch the limit is
    // 50 * 1000 = 50000.
    const SceneUnits units = GetSceneUnits(dc);
    return RoundToNearest(GetPageUnits(dc) == UNIT_PIXELS ? kFarthestPixels * units.Per(UNIT_PIXELS)
                                                          : kFarthestInches * units.Per(UNIT_INCHES));
}

// Each of these shows `value` with its baked part, or as the change from the `original`.

void CenterRow(Form& form, HDC dc, int id, int unitId, int32_t& value, int32_t original)
{
    // In 64 bits, since the difference of two coordinates can exceed 32; Saturate then brings it
    // back into range. With an original of 3000 and a value of 3500 the relative row shows 500,
    // and typing 200 stores 3200.
    const int64_t origin = gRelative ? original : 0;
    const int farthest = FarthestCenter(dc);
    int shown = Saturate(value - origin);
    // Neither a centre nor an offset from the element takes a sign.
    if (LengthRow(form, dc, id, unitId, shown, 0, farthest))
        value = Saturate(origin + shown);
}

void ScaleRow(Form& form, int id, float& value, float original, float baked)
{
    // A scale is multiplied. Relative to an original of 2, a value of 3 shows as 1.5; with a baked
    // part of 4 it shows as 12, and typing 6 stores 6 / 4 = 1.5. If the original or the baked part
    // is 0, the division gives zero, infinity or NaN; isnormal turns these down and the value
    // stays.
    const float factor = gRelative ? 1 / original : baked;
    float shown = value * factor;
    if (form.Number(id, shown, kScale) && std::isnormal(shown / factor))
        value = shown / factor;
}

void ShearRow(Form& form, int id, float& value, float original, float baked)
{
    // A shear is added instead. From an original of 0.5, a value of 0.75 shows as 0.25 when
    // relative; with a baked part of 0.25 it shows as 1, and typing 0 stores -0.25.
    const float offset = gRelative ? -original : baked;
    float shown = value + offset;
    if (form.Number(id, shown, kShear))
        value = shown - offset;
}

void RotationRow(Form& form, float& value, float original, float baked)
{
    // The placement holds radians, the row degrees. From an original of pi / 4, a value of pi / 2
    // shows as 45 when relative, and typing 90 stores 3 pi / 4. Only an edit is written back, so
    // the conversion cannot shift an angle nobody touched.
    const float offset = gRelative ? -original : baked;
    float shown = RadiansToDegrees(value + offset);
    if (form.Number(IDC_PROPS_ROTATION, shown, kRotation))
        value = DegreesToRadians(shown) - offset;
}

void PositionPage(Form& form, PropsDraft& draft)
{
    GEPlacement& at = draft.edited.placement;
    const GEPlacement& was = draft.original.placement;
    // Runs before the rows, so that a switch shows in this pass. It changes how the numbers read,
    // not the placement; `was` supplies the baked parts and the point of reference.
    form.Radios(IDC_PROPS_ABSOLUTE, gRelative, {false, true});
    CenterRow(form, draft.dc, IDC_PROPS_CENTER_X, IDC_PROPS_CENTER_X_UNIT, at.posX, was.posX);
    CenterRow(form, draft.dc, IDC_PROPS_CENTER_Y, IDC_PROPS_CENTER_Y_UNIT, at.posY, was.posY);
    ScaleRow(form, IDC_PROPS_SCALE_X, at.scaleX, was.scaleX, was.baseScaleX);
    ScaleRow(form, IDC_PROPS_SCALE_Y, at.scaleY, was.scaleY, was.baseScaleY);
    ShearRow(form, IDC_PROPS_SHEAR_X, at.shearX, was.shearX, was.baseShearX);
    ShearRow(form, IDC_PROPS_SHEAR_Y, at.shearY, was.shearY, was.baseShearY);
    RotationRow(form, at.angle, was.angle, was.baseAngle);
}

// ---- Font

const char* FontStyleName(const LOGFONTA& font)
{
    if (font.lfWeight > FW_MEDIUM)
        return font.lfItalic ? "Bold Italic" : "Bold";
    return font.lfItalic ? "Italic" : "Regular";
}

const char* FontEffectsName(const LOGFONTA& font)
{
    if (font.lfStrikeOut)
        return font.lfUnderline ? "Strike/Under" : "StrikeOut";
    return font.lfUnderline ? "Underline" : "None";
}

bool ChooseFontOf(HWND owner, HDC dc, TextData& text)
{
    const int unitsPerPoint = GetSceneUnits(dc).unitsPerPoint;
    // The chooser counts in pixels of the screen.
    const Restore logicalHeight{text.font.lfHeight};
    // Negative, so that it means the height of the characters and not of the cell. A 12 point text
    // at 10 units to the point is 120 units high; at 96 dots per inch that gives -(120 * 96 / 720)
    // = -16.
    text.font.lfHeight =
        -MulDiv(text.fontHeight, GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch * unitsPerPoint);
    const std::optional<int> tenths = ChooseTextFont(owner, text.font);
    // Multiplying first keeps the fraction: 12.5 points at 10 units to the point become 10 * 125 /
    // 10 = 125. Width and height are set alike, which undoes any stretch; without an answer both
    // stay.
    if (tenths)
        text.fontWidth = text.fontHeight = unitsPerPoint * *tenths / kTenthsPerPoint;
    return tenths.has_value();
}

void FontPage(Form& form, PropsDraft& draft)
{
    TextData& text = draft.edited.data.text;
    ShowAtOnce(form, form.Button(IDC_PROPS_CHOOSE_FONT) && ChooseFontOf(form.Window(), draft.dc, text));
    form.Label(IDC_PROPS_FACE, std::string{TextOf(text.font.lfFaceName)});
    form.Label(IDC_PROPS_FONT_STYLE, FontStyleName(text.font));
    form.Label(IDC_PROPS_EFFECTS, FontEffectsName(text.font));
    form.Label(IDC_PROPS_POINTS, std::to_string(text.fontHeight / GetSceneUnits(draft.dc).unitsPerPoint));

    form.List(IDC_PROPS_ALIGNMENT, text.align, {"Left", "Right", "Center"});
    // Shown in pixels but stored in logical units. Each is converted back only when its own row
    // was edited, since rounding to pixels could alter the one left alone.
    SIZE spacing = draft.SpacingInPixels();
    if (form.Number(IDC_PROPS_CHAR_SPACING, spacing.cx, kSpacing))
        text.charSpacing = LengthsDPtoLP(draft.dc, spacing).cx;
    if (form.Number(IDC_PROPS_LEADING, spacing.cy, kSpacing))
        text.lineSpacing = LengthsDPtoLP(draft.dc, spacing).cy;
    ShowAtOnce(form, form.Check(IDC_PROPS_KERNING, text.kerning));
}

// ---- Blend

void BlendPage(Form& form, ImageData& image)
{
    ShowAtOnce(form, form.Radios(IDC_PROPS_CHANNELS, image.blendChannel,
                                 {BLEND_NONE, BLEND_RED, BLEND_INVERSE_RED, BLEND_GREEN, BLEND_INVERSE_GREEN,
                                  BLEND_BLUE, BLEND_INVERSE_BLUE, BLEND_LUMINANCE, BLEND_INVERSE_LUMINANCE,
                                  BLEND_COLOR_KEY}));
    ShowAtOnce(form, form.Chip(IDC_PROPS_KEY_COLOR, image.keyColor));
    form.Number(IDC_PROPS_CUTOFF, image.cutoff, kCutoff);
    form.Number(IDC_PROPS_GAMMA, image.gamma, kGamma);
    // Read after the buttons, so that a new channel greys the right fields at once. BLEND_NONE
    // leaves all of them greyed.
    const bool keyed = image.blendChannel == BLEND_COLOR_KEY;
    form.Enable({IDC_PROPS_KEY_COLOR}, keyed);
    form.Enable({IDC_PROPS_CUTOFF, IDC_PROPS_GAMMA}, !keyed && image.blendChannel != BLEND_NONE);
}

} // namespace

void PageRows(Form& form, PropsDraft& draft, PropsPage page)
{
    // The rows of hidden pages run too, so a choice on one page takes effect on the others in the
    // same pass.
    StylePage(form, draft, page == PropsPage::Style);
    OutlinePage(form, draft);
    ShadowPage(form, draft);
    PositionPage(form, draft);
    if (draft.type == GE_TEXT)
        FontPage(form, draft);
    if (draft.type == GE_IMAGE)
        BlendPage(form, draft.edited.data.image);

    // StylePage has shown its own controls, as they depend on the fill too. The ranges run for
    // every type, so Font and Blend controls are hidden even where their rows were skipped, unless
    // their page is in front.
    form.ShowRange(IDC_PROPS_OUTLINE_FIRST, IDC_PROPS_OUTLINE_LAST, page == PropsPage::Outline);
    form.ShowRange(IDC_PROPS_SHADOW_FIRST, IDC_PROPS_SHADOW_LAST, page == PropsPage::Shadow);
    form.ShowRange(IDC_PROPS_POSITION_FIRST, IDC_PROPS_POSITION_LAST, page == PropsPage::Position);
    form.ShowRange(IDC_PROPS_FONT_FIRST, IDC_PROPS_FONT_LAST, page == PropsPage::Font);
    form.ShowRange(IDC_PROPS_BLEND_FIRST, IDC_PROPS_BLEND_LAST, page == PropsPage::Blend);
}
