#include "lvdesk/shell/plugins.h"

#include "common/owner.h"
#include "common/path.h"
#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/dialogs/object/crop_image.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/scene/texture_cache.h"
#include "lvdesk/screen/wait_cursor.h"
#include "sdk/lumivane_plugin.h"

namespace {

static_assert(sizeof(LumivanePicture) == sizeof(ImageDIB));
static_assert(sizeof(LumivaneImageWindow) == sizeof(ImageWindowRecord));
static_assert(offsetof(LumivaneImageWindow, crop) == offsetof(ImageWindowRecord, crop));
static_assert(offsetof(LumivaneImageWindow, dib) == offsetof(ImageWindowRecord, dib));

constexpr size_t kMostPlugins = 20;
constexpr int kLabelSize = 32;

struct Plugin {
    std::string file;
    std::string label;
};

std::vector<Plugin> gPlugins;

// Plug-ins are code, so they come from where the program itself was installed, never from a folder that
// the user started it in or browsed to. The libraries that one needs are looked for beside it.
std::string PluginPath(const char* file)
{
    return JoinPath(ProgramFolder(), file);
}

OwnedLibrary LoadPlugin(const std::string& file)
{
    return OwnedLibrary{
        LoadLibraryExA(PluginPath(file.c_str()).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)};
}

void AddPlugin(const std::string& file)
{
    const OwnedLibrary library = LoadPlugin(file);
    const auto getLabel =
        library ? FindExport<decltype(&GetMenuLabel)>(library.Get(), "GetMenuLabel") : nullptr;
    if (!getLabel)
        return;
    char label[kLabelSize]{};
    getLabel(label, kLabelSize);
    gPlugins.push_back({file, std::string{TextOf(label)}});
}

// The picture may have been reduced, or replaced by a plug-in, since the crop was chosen.
void KeepCropInside(ImageWindowRecord& record)
{
    record.crop = UsableCrop(record.crop, record.dib->Size());
}

// A copy that cannot be made takes the older one with it, which would undo more than its label says.
void SaveImageUndo(ImageWindowRecord& record, const std::string& label)
{
    ZelMemFree(std::exchange(record.undoDib, nullptr));
    CopyText(record.undoLabel, "");
    const SIZE size = record.dib->Size();
    OwnedImageDIB copy = CreateImageDIB(size);
    if (!copy)
        return;
    *copy = *record.dib;
    std::copy_n(record.dib->Pixels(), static_cast<size_t>(size.cx) * size.cy, copy->Pixels());
    record.undoDib = copy.release();
    CopyText(record.undoLabel, label.substr(0, label.find_last_not_of('.') + 1));
}

} // namespace

std::vector<std::string> FindImagePlugins()
{
    gPlugins.clear();
    WIN32_FIND_DATAA found;
    const OwnedFind search{FindFirstFileA(PluginPath("VQNIMP??.DLL").c_str(), &found)};
    for (bool more = static_cast<bool>(search); more && gPlugins.size() < kMostPlugins;
         more = FindNextFileA(search.Get(), &found))
        AddPlugin(found.cFileName);

    std::vector<std::string> labels;
    for (const Plugin& plugin : gPlugins)
        labels.push_back(plugin.label);
    return labels;
}

bool RunImagePlugin(HDC dc, size_t index)
{
    const OwnedLibrary library = index < gPlugins.size() ? LoadPlugin(gPlugins[index].file) : OwnedLibrary{};
    if (!library)
        return false;
    const auto ask = FindExport<decltype(&ImageProcessDialog)>(library.Get(), "ImageProcessDialog");
    if (!ask)
        return false;

    ImageWindowRecord& record = *GetWindowRecord(dc);
    int answer = ask(gApp.frame);
    for (; answer == LUMIVANE_PLUGIN_CROP; answer = ask(gApp.frame)) {
        KeepCropInside(record);
        CropImage(gApp.frame, record.path, record.crop);
    }
    if (answer != LUMIVANE_PLUGIN_PROCESS)
        return answer != LUMIVANE_PLUGIN_CANCEL;

    // With the undo buffer off, the copy that an earlier run left stays, and its label with it.
    if (gUserDefaults.imageUndoEnabled)
        SaveImageUndo(record, gPlugins[index].label);
    const auto process = FindExport<decltype(&DoImageProcess)>(library.Get(), "DoImageProcess");
    if (!process)
        return false;
    const WaitCursor waiting{dc};
    KeepCropInside(record);
    const int result = process(reinterpret_cast<LumivaneImageWindow*>(&record));
    record.modified = TRUE;
    return result != 0;
}
