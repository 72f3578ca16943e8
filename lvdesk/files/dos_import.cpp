/*
 * Decodes a DOS scene file and moves its settings and objects into the scene of a device context.
 * ImportDOSZELScene adopts the settings first, so that texts are laid out after the view mapping
 * is set, and then gathers the objects with their pictures for InsertElements. One PictureSearch
 * and one MissingPictures serve both steps, which lets the user hear of all missing pictures at
 * once.
 */
#include "lvdesk/files/dos_import.h"

#include "common/file.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/log_names.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/base/status.h"
#include "lvdesk/files/dos/dos_scene.h"
#include "lvdesk/files/element_transfer.h"
#include "lvdesk/files/missing_pictures.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/view.h"

namespace {

constexpr char kDefaultFace[] = "Arial";

// Tries a name as it stands, then its bare file name in the picture folder and at last beside the
// scene.
class PictureSearch {
public:
    PictureSearch(std::string_view pictureFolder, std::string_view sceneFolder)
        : folders_{pictureFolder, sceneFolder}
    {
    }

    // The full path, which stays right when the current directory moves. Empty when there is no such file.
    std::string FindImportFile(const std::string& name) const
    {
        const std::string_view bare = FileNameOf(name);
        for (const std::string& candidate :
             {name, JoinPath(folders_[0], bare), JoinPath(folders_[1], bare)}) {
            char full[MAX_PATH];
            const DWORD length = GetFullPathNameA(candidate.c_str(), MAX_PATH, full, nullptr);
            // GetFullPathNameA answers 0 on failure and the size it needs when the buffer is too
            // small, so either result rules the candidate out.
            if (length > 0 && length < MAX_PATH && FileExists(full))
                return full;
        }
        return {};
    }

    // A picture that is missing is noted, for the user to be told of once the file is read.
    std::string FindOrNote(const std::string& name, MissingPictures& missing) const
    {
        const std::string found = FindImportFile(name);
        if (found.empty())
            missing.Add(name);
        return found;
    }

    // A texture that is missing just becomes a plain fill.
    std::string FindTexture(const std::string& name, GEType type, GEAttributes& attr) const
    {
        const std::string found = attr.fillKind == FILL_IMAGE ? FindImportFile(name) : "";
        // The default attributes of images come through here as well, and they keep their fill
        // kind even without a file.
        if (found.empty() && attr.fillKind == FILL_IMAGE && type != GE_IMAGE)
            attr.fillKind = FILL_PLAIN;
        return found;
    }

private:
    // Views, not copies: the strings behind them must outlive the search.
    std::string_view folders_[2];
};

std::optional<DosScene> DecodeWithProgress(HDC dc, const std::string& path)
{
    const std::optional<FileContents> file = ReadWholeFile(path);
    if (!file)
        return std::nullopt;
    Pacer pacer;
    const SIZE pixelsPerInch{GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
    return DecodeDosScene(file->Bytes(), pixelsPerInch, [&](const std::string& text) {
        // The decoder may report more often than the status bar should be redrawn, so texts that
        // come too soon are skipped.
        if (pacer.Due())
            SetStatusText(PANE_MESSAGE, text);
    });
}

// What a DOS file has no place for stays as the scene has it.
void AdoptSettings(HDC dc, const DosScene& scene, const PictureSearch& pictures, MissingPictures& missing)
{
    SceneHeader settings = scene.settings;
    const std::string picture = pictures.FindOrNote(scene.backgroundPicture, missing);
    SetAtomName(settings.background.imageAtom, picture);
    // An image background without a picture would have nothing to show.
    if (settings.background.kind == BACKGROUND_IMAGE && !settings.background.imageAtom)
        settings.background.kind = BACKGROUND_SOLID;

    SceneHeader& header = SceneOf(dc);
    std::ranges::copy(header.defaultData, settings.defaultData);
    for (int i = 0; i < kLightCount; ++i)
        settings.lights[i].combine = header.lights[i].combine;
    // Every type gets a starting value here, because the file may hold defaults for only some of
    // them; the loop after this one overwrites those.
    for (int type = 0; type < kGETypeCount; ++type) {
        if (type == GE_ARC)
            InitDefaultAttributes(settings.defaultAttr[type], GE_ARC);
        else
            AssignAttributes(settings.defaultAttr[type], header.defaultAttr[type]);
    }
    for (const DosDefault& stored : scene.defaults) {
        GEAttributes& attr = settings.defaultAttr[stored.type];
        AssignAttributes(attr, stored.attr);
        // Comes after the attributes are assigned, since FindTexture reads the fill kind and may
        // change it.
        SetAtomName(attr.imageAtom, pictures.FindTexture(stored.picture, stored.type, attr));
    }

    CopySceneSettings(header, settings);
    // Only now, as the copying above still needs the names that the working copy holds.
    ReleaseSceneSettings(settings);
    SetPageFormat(dc,
                  {LoadText(scene.pageNameId), settings.orientation, settings.units, settings.pageFileSize});
    SetViewMapping(dc);
}

// Splits at carriage returns into views of the text, which must outlive them. "A\rB" gives "A" and
// "B"; an empty text gives one empty line, and so does the end of a text after a final return.
std::vector<std::string_view> LinesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    // Drops the line just taken, and its return if there was one; the size is that of the view
    // already pushed.
    for (size_t end = 0; end != text.npos; text.remove_prefix(lines.back().size() + (end != text.npos))) {
        end = text.find('\r');
        lines.push_back(text.substr(0, end));
    }
    return lines;
}

// The stored position is the centre of the text, as it is of every other object.
bool LayOutText(HDC dc, DosObject& object, const ChooseFace& chooseFace)
{
    GE* const ge = object.ge.get();
    CopyText(ge->data.text.font.lfFaceName, object.font.empty() ? kDefaultFace : chooseFace(object.font));
    if (!SetTextLines(ge->data.text, LinesOf(object.text), {})) {
        AuxDebugPrint("malloc failed in %s\n", kLogDosTexts);
        return false;
    }
    // Puts the placement back when the function is left, so that centring does not replace the
    // stored position.
    const Restore placement{ge->Placement()};
    if (!CenterTextGE(dc, ge)) {
        ShowMessageBox(nullptr, MSG_BAD_FONT);
        return false;
    }
    return true;
}

} // namespace

// False when the file cannot be read or decoded, or a text cannot be laid out. Missing pictures
// are no failure.
bool ImportDOSZELScene(HDC dc, const std::string& path, const std::string& pictureFolder,
                       const ChooseFace& chooseFace)
{
    std::optional<DosScene> scene = DecodeWithProgress(dc, path);
    if (!scene)
        return false;
    const PictureSearch pictures{pictureFolder, FolderOf(path)};
    MissingPictures missing;
    AdoptSettings(dc, *scene, pictures, missing);

    // The window is repainted behind every question, so the elements join the scene only after the last one.
    StoredElements stored;
    for (DosObject& object : scene->objects) {
        GE& ge = *object.ge;
        const std::string picture = ge.type == GE_IMAGE
                                        ? pictures.FindOrNote(object.picture, missing)
                                        : pictures.FindTexture(object.picture, ge.type, ge.attr);
        // A text of nothing but returns loses its element and skips the layout, so no font is
        // asked for on its account.
        if (ge.type == GE_TEXT && object.text.find_first_not_of('\r') == std::string::npos)
            object.ge.reset();
        else if (ge.type == GE_TEXT && !LayOutText(dc, object, chooseFace))
            return false;
        // An emptied entry is added all the same, because parents are numbered by place: parent 3
        // means the third entry, and leaving one out would shift all that follow.
        stored.elements.push_back({std::move(object.ge), {stored.names.Add(picture), object.parent}});
    }
    // The box is task-modal, or the user could close the window that is being filled.
    missing.Tell([](const std::string& name) { ShowMessageBox(nullptr, MSG_PICTURE_MISSING, name); });
    InsertElements(dc, std::move(stored));
    return true;
}
