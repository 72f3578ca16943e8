#include "lvdesk/files/scene_file.h"

#include "common/file.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/base/status.h"
#include "lvdesk/base/stop_request.h"
#include "lvdesk/files/element_transfer.h"
#include "lvdesk/files/missing_pictures.h"
#include "lvdesk/files/stored/stored_scene.h"
#include "lvdesk/pictures/file_type.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/texture_cache.h"
#include "lvdesk/scene/view.h"

#include <set>

namespace {

// The pictures that scenes named without a folder and that were found beside them, by the full paths that
// stand for them since.
std::set<std::string> gFoundBeside;

// A file beside such a picture names it as the scene did, so that the two can move together.
std::string StoredName(const std::string& picture, std::string_view file)
{
    const bool beside =
        gFoundBeside.contains(picture) && EqualsIgnoringCase(FolderOf(picture), FolderOf(file));
    return beside ? std::string{FileNameOf(picture)} : picture;
}

// The settings with name indexes in place of their atoms.
SceneHeader SettingsToStore(SceneHeader settings, NameList& names, std::string_view file)
{
    if (settings.background.kind != BACKGROUND_IMAGE)
        settings.background.imageAtom = 0;
    for (ATOM* field : PictureFieldsOf(settings))
        *field = names.Add(StoredName(AtomName(*field), file));
    return settings;
}

// Pictures are read again at every render, and by then a file dialog may have moved the current directory.
// So a name without a folder is tied to the scene's own folder, if the picture is there.
NameList TiedToFolder(const NameList& names, std::string_view folder)
{
    return names.Renamed([&](const std::string& name) {
        const std::string beside = JoinPath(folder, name);
        if (!FolderOf(name).empty() || beside == name || !FileExists(beside))
            return name;
        gFoundBeside.insert(beside);
        return beside;
    });
}

// Looks for each picture file once, however many elements show it. A file that is there but whose picture
// cannot be read is only noted: what shows it stays, and shows it once the file is mended.
class PictureFinder {
public:
    explicit PictureFinder(const NameList& names) : names_{names} {}

    bool IsMissing(NameIndex index)
    {
        if (index == 0)
            return false;
        const auto [entry, isNew] = checked_.try_emplace(index, false);
        if (!isNew)
            return entry->second;
        const std::string& name = names_.Get(index);
        if (!FileExists(name)) {
            entry->second = true;
            missing_.Add(name);
        } else {
            switch (CheckPicture(name.c_str())) {
            case PictureFault::Unreadable: unreadable_.Add(name); break;
            case PictureFault::TooLarge: tooLarge_.Add(name); break;
            case PictureFault::NoMemory: outOfMemory_ = true; break;
            case PictureFault::None: break;
            }
        }
        return entry->second;
    }

    const MissingPictures& Missing() const { return missing_; }
    const MissingPictures& Unreadable() const { return unreadable_; }
    // Those with more pixels than can be held. What shows them stays, as for those that cannot be read.
    const MissingPictures& TooLarge() const { return tooLarge_; }
    // Whether some file could not be looked at for want of memory.
    bool RanOutOfMemory() const { return outOfMemory_; }

private:
    const NameList& names_;
    std::map<NameIndex, bool> checked_; // whether each name that was looked for is missing
    MissingPictures missing_;
    MissingPictures unreadable_;
    MissingPictures tooLarge_;
    bool outOfMemory_ = false;
};

void ForgetMissingPictures(SceneHeader& settings, PictureFinder& pictures)
{
    if (pictures.IsMissing(settings.background.imageAtom))
        settings.background.kind = BACKGROUND_SOLID;
    for (ATOM* index : PictureFieldsOf(settings)) {
        if (pictures.IsMissing(*index))
            *index = 0;
    }
}

// False when the user stops the reading.
bool DropElementsWithMissingPictures(StoredElements& stored, PictureFinder& pictures, StopPolling polling)
{
    Pacer pacer;
    for (auto& [ge, links] : stored.elements) {
        if (polling == StopPolling::On && pacer.Due() && CheckStopRequest("Open Scene"))
            return false;
        if (ge->type == GE_GROUP)
            links.picture = 0;
        if (pictures.IsMissing(links.picture))
            ge.reset();
    }
    return true;
}

void AdoptSettings(HDC dc, SceneHeader settings, const NameList& names)
{
    for (ATOM* field : PictureFieldsOf(settings)) {
        const NameIndex index = std::exchange(*field, 0);
        SetAtomName(*field, names.Get(index));
    }
    CopySceneSettings(*GetSceneHeader(dc), settings);
    ReleaseSceneSettings(settings);
    if (dc)
        SetPageFormat(dc, GetPageFormat(dc));
}

bool DecodeFile(const char* path, SceneDecoding how, StoredScene& scene)
{
    const auto file = ReadWholeFile(path);
    const DecodeResult result = file ? DecodeScene(file->Bytes(), how, scene) : DecodeResult::Damaged;
    if (result == DecodeResult::OutOfMemory)
        ShowDebugMessage("malloc failed in ReadSceneFile");
    return result == DecodeResult::Ok;
}

} // namespace

bool WriteSceneFile(HDC dc, const char* path, SceneContent content)
{
    const SceneHeader* header = GetSceneHeader(dc);
    if (!header)
        return false;

    NameList names;
    const SceneHeader settings = SettingsToStore(*header, names, path);
    std::vector<OutgoingElement> elements;
    if (dc && content == SceneContent::Everything) {
        const bool wholeScene = GetFileTypeCode(path) == FT_WSC;
        NameList pictures;
        elements = GatherElements(dc, wholeScene ? ElementChoice::All : ElementChoice::Selected, pictures);
        for (OutgoingElement& element : elements)
            element.links.picture = names.Add(StoredName(pictures.Get(element.links.picture), path));
    }

    ReplacingFile file{path};
    ByteWriter out;
    EncodeSceneHead(out, settings, names, static_cast<int>(elements.size()));
    file.Write(out.Written());
    const ElementForm form{Medium::File, GetSceneUnits(dc).filePerLogical};
    for (const auto& [ge, links] : elements) {
        out.Clear();
        EncodeElement(out, *ge, links, form);
        file.Write(out.Written());
    }
    return file.Commit();
}

Outcome ReadSceneFile(HDC dc, const char* path, StopPolling polling, SceneContent content,
                      PictureCheck pictureCheck)
{
    SceneDecoding how{.settingsOnly = content == SceneContent::SettingsOnly || !dc};
    const bool merges = !how.settingsOnly && GetFileTypeCode(path) != FT_WSC;
    if (merges)
        how.lengthFactor = GetSceneUnits(dc).filePerLogical;
    StoredScene scene;
    if (!GetSceneHeader(dc) || !DecodeFile(path, how, scene))
        return Outcome::ReadFailed;

    scene.content.names = TiedToFolder(scene.content.names, FolderOf(path));
    PictureFinder pictures{scene.content.names};
    if (!merges)
        ForgetMissingPictures(scene.settings, pictures);
    if (!DropElementsWithMissingPictures(scene.content, pictures, polling))
        return Outcome::Stopped;
    if (pictures.RanOutOfMemory()) {
        ShowDebugMessage("malloc failed in ReadSceneFile");
        return Outcome::ReadFailed;
    }
    const MissingPictures& missing = pictures.Missing();
    const MissingPictures& unreadable = pictures.Unreadable();
    const MissingPictures& tooLarge = pictures.TooLarge();
    if (!tooLarge.Empty())
        AuxDebugPrint("ReadSceneFile: '%s' picture is too large to hold, and %d more\n",
                      tooLarge.First().c_str(), tooLarge.Others());
    if (pictureCheck == PictureCheck::AllOrNothing &&
        !(missing.Empty() && unreadable.Empty() && tooLarge.Empty())) {
        if (!missing.Empty())
            AuxDebugPrint("ReadSceneFile: '%s' file is missing, and %d more\n", missing.First().c_str(),
                          missing.Others());
        if (!unreadable.Empty())
            AuxDebugPrint("ReadSceneFile: '%s' picture cannot be read, and %d more\n",
                          unreadable.First().c_str(), unreadable.Others());
        return Outcome::ReadFailed;
    }
    missing.Tell([](const std::string& name) { ShowMessageBox(gApp.frame, MSG_FILE_MISSING, name); });
    unreadable.Tell([](const std::string& name) { ShowMessageBox(gApp.frame, MSG_INVALID_IMAGE, name); },
                    MSG_INVALID_IMAGES);
    // One box for all of them, in the words of the image window that cannot hold such a picture.
    if (!tooLarge.Empty())
        ShowMessageBox(gApp.frame, MSG_IMAGE_UNREADABLE, kInsufficientMemory);

    if (!merges)
        AdoptSettings(dc, scene.settings, scene.content.names);
    if (!how.settingsOnly)
        InsertElements(dc, std::move(scene.content));
    return Outcome::Done;
}

std::optional<ScenePage> ReadScenePageSize(const char* path)
{
    StoredScene scene;
    if (GetFileTypeCode(path) != FT_WSC || !DecodeFile(path, {.settingsOnly = true}, scene))
        return std::nullopt;
    const SceneHeader& settings = scene.settings;
    return ScenePage{std::string{TextOf(settings.pageName)}, settings.orientation, settings.units,
                     settings.pageFileSize};
}
