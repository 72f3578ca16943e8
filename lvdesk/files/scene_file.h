// Saving and opening scene files (".WSC"), object files (".WOB") and the default settings.
#pragma once

#include "common/win32.h"
#include "lvdesk/base/outcome.h"
#include "lvdesk/scene/view.h"

enum class SceneContent {
    Everything,
    SettingsOnly, // the form of "DEFSET.INI"
};

enum class StopPolling { Off, On };

// What becomes of elements whose picture file is missing, or is there but cannot be read.
enum class PictureCheck {
    LeaveOut, // the missing are left out, the unreadable kept, and the user is told of each kind in one box
    AllOrNothing, // the reading fails, with nothing shown: for a reader with no one to tell
};

// A ".WSC" name receives the whole scene, any other name the selected elements. A failure
// leaves an existing file as it was.
bool WriteSceneFile(HDC dc, const char* path, SceneContent content = SceneContent::Everything);

// A ".WSC" file, or any file read for its settings only, replaces the settings of the scene (of the
// default scene when `dc` is null); the elements of any other file go on top of those the scene
// has. Missing picture files are dealt with as `pictureCheck` says.
//
// `Done`, `Stopped`, or `ReadFailed` for any failure. Neither a damaged file nor a stop changes the scene.
// After `Done` the caller maps the view, calls UpdateAllGE and repaints.
Outcome ReadSceneFile(HDC dc, const char* path, StopPolling polling,
                      SceneContent content = SceneContent::Everything,
                      PictureCheck pictureCheck = PictureCheck::LeaveOut);

// The page of a ".WSC" file. Nothing for any other file, or one whose settings are damaged.
std::optional<ScenePage> ReadScenePageSize(const char* path);
