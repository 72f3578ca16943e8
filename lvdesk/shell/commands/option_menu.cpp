#include "lvdesk/dialogs/file/common_dialogs.h"
#include "lvdesk/dialogs/object/background.h"
#include "lvdesk/dialogs/object/object_props.h"
#include "lvdesk/dialogs/settings/layout_tools.h"
#include "lvdesk/dialogs/settings/lights.h"
#include "lvdesk/dialogs/settings/page_format.h"
#include "lvdesk/dialogs/settings/type_modes.h"
#include "lvdesk/modeler/edit/zoom.h"
#include "lvdesk/shell/commands/command.h"
#include "lvdesk/shell/default_settings.h"

namespace {

void Colors(const Command&)
{
    EditColorPalette(gApp.frame);
}

void PageFormat(const Command& command)
{
    if (EditPageFormat(command.dc))
        ShowChangedView(command.dc);
}

constexpr CommandRow kRows[] = {
    {CMD_DEFAULTS_ARC, OnDocument<EditDefaultProps, GE_ARC>},
    {CMD_DEFAULTS_BEZIER, OnDocument<EditDefaultProps, GE_BEZIER>},
    {CMD_DEFAULTS_CIRCLE, OnDocument<EditDefaultProps, GE_CIRCLE>},
    {CMD_DEFAULTS_ELLIPSE, OnDocument<EditDefaultProps, GE_ELLIPSE>},
    {CMD_DEFAULTS_LINE, OnDocument<EditDefaultProps, GE_LINE>},
    {CMD_DEFAULTS_POLYGON, OnDocument<EditDefaultProps, GE_POLY>},
    {CMD_DEFAULTS_RECTANGLE, OnDocument<EditDefaultProps, GE_RECT>},
    {CMD_DEFAULTS_REG_POLYGON, OnDocument<EditDefaultProps, GE_REGPOLY>},
    {CMD_DEFAULTS_SQUARE, OnDocument<EditDefaultProps, GE_SQUARE>},
    {CMD_DEFAULTS_TEXT, OnDocument<EditDefaultProps, GE_TEXT>},
    {CMD_DEFAULTS_IMAGE, OnDocument<EditDefaultProps, GE_IMAGE>},
    {CMD_PAGE_FORMAT, PageFormat},
    {CMD_BACKGROUND, RepaintAfter<EditBackground>},
    {CMD_LIGHTS, RepaintAfter<EditLights>},
    {CMD_LAYOUT_TOOLS, RepaintAfter<EditLayoutTools>},
    {CMD_COLORS, Colors},
    {CMD_DRAW_MODES, Call<EditDrawModes>},
    {CMD_RENDER_QUALITY, Call<EditRenderQuality>},
    {CMD_SAVE_DEFAULTS, OnDocument<SaveDefaults>},
};

} // namespace

const CommandTable kOptionCommands{kRows};
