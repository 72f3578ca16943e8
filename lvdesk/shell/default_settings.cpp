#include "lvdesk/shell/default_settings.h"

#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/scene/registry.h"

namespace {

constexpr char kFileName[] = "DEFSET.INI";

void CopyPage(SceneHeader& to, const SceneHeader& from)
{
    CopyText(to.pageName, TextOf(from.pageName));
    to.orientation = from.orientation;
    to.units = from.units;
    to.pageFileSize = from.pageFileSize;
    to.pageWidth = from.pageWidth;
    to.pageHeight = from.pageHeight;
    to.pageAspect = from.pageAspect;
}

} // namespace

void LoadDefaults()
{
    const Outcome result =
        ReadSceneFile(nullptr, StartupFile(kFileName).c_str(), StopPolling::Off, SceneContent::SettingsOnly);
    InitSceneDefaults(DefaultSceneHeader(), result != Outcome::ReadFailed);
}

void SaveDefaults(HDC dc)
{
    SceneHeader& defaults = DefaultSceneHeader();
    const SceneHeader before = defaults;
    CopySceneSettings(defaults, SceneOf(dc));
    CopyPage(defaults, before);

    const std::string path = StartupFile(kFileName);
    if (!WriteSceneFile(dc, path.c_str(), SceneContent::SettingsOnly))
        ShowMessageBox(gApp.frame, MSG_SCENE_UNWRITABLE, path);
}
