// The settings that belong to the user and not to a scene, and their file "EDITREG.INI".
#pragma once

#include "common/win32.h"

#include <cstdint>
#include <string>

// How a drag defines a new element.
enum BuildDrawMode : int32_t {
    BUILD_NO_MODE = 0,
    BUILD_CORNERS = 1,
    BUILD_DIAMETER = 3,
    BUILD_CENTER = 4,
    BUILD_FREEHAND = 5,
    BUILD_CURVE = 6,
};

enum AntiAliasMode : int32_t { AA_OFF = 0, AA_ON = 1, AA_OPTIONAL = 2, AA_BELOW_2K = 3 };

// What the setters of draw modes and anti-aliasing take, and so also what the file may bring.
constexpr bool IsDrawModeValue(int32_t mode)
{
    return mode >= BUILD_CORNERS && mode <= BUILD_CURVE;
}

constexpr bool IsAntiAliasValue(int32_t mode)
{
    return mode >= AA_OFF && mode <= AA_BELOW_2K;
}

constexpr int kToneCount = 20;
constexpr int kDefaultErrorTone = 17;  // "Triple Tone # 4"
constexpr int kDefaultActionTone = 15; // "Triple Tone # 2"
// A marker size is stored as the id of the picture button that chooses it.
constexpr int kMarkerSizeCount = 5;
constexpr int kFirstVertexSizeId = 605;
constexpr int kFirstSelectSizeId = 610;
constexpr int kFirstProximityId = 615;
constexpr int kMinFlashRate = 2;
constexpr int kMaxFlashRate = 10;
constexpr int kMaxUndoLevels = 99;
constexpr int kBestPreviewLevel = 1;
constexpr int kFastestPreviewLevel = 4;

// Every value starts at its built-in default.
struct UserDefaults {
    int32_t errorTone = kDefaultErrorTone;
    int32_t vertexSize = kFirstVertexSizeId;
    int32_t selectSize = kFirstSelectSizeId;
    int32_t proximity = kFirstProximityId;
    int32_t actionTone = kDefaultActionTone;
    int32_t flashRate = 3; // Tenths of a second.
    bool redrawInactiveWindows = true;
    bool imageUndoEnabled = true;
    int32_t undoLevels = 2;
    int32_t previewLevel = kFastestPreviewLevel;
    bool toolbarShown = true;
    bool ribbonShown = true;
    bool statusBarShown = true;
    AntiAliasMode antiAliasCurves = AA_OPTIONAL;
    AntiAliasMode antiAliasGeometrics = AA_OPTIONAL;
    AntiAliasMode antiAliasImages = AA_OPTIONAL;
    AntiAliasMode antiAliasText = AA_OPTIONAL;
    BuildDrawMode circleMode = BUILD_DIAMETER;
    BuildDrawMode ellipseMode = BUILD_CORNERS;
    BuildDrawMode rectMode = BUILD_CORNERS;
    BuildDrawMode regPolyMode = BUILD_CORNERS;
    BuildDrawMode squareMode = BUILD_CORNERS;

    bool operator==(const UserDefaults&) const = default;
};

// The values in force.
extern UserDefaults gUserDefaults;

// Reads the file and hands the preview level to the graphics layer. A value outside its range falls back
// to its default; a missing or foreign file is replaced by the defaults. The caller passes the undo
// levels on to the open scenes.
void LoadUserDefaults();
void ResetUserDefaults();
// False when the file could not be written; the values in force stay.
bool SaveUserDefaults();
// The same, and a failure is shown to the user in a box over `owner`.
bool SaveUserDefaultsOrTell(HWND owner);

struct BezierEditSettings {
    int vertexSize; // Pixels, like the next two.
    int selectSize;
    int proximity;
    unsigned flashMilliseconds;
};

BezierEditSettings GetBezierEditSettings();

std::string GetToneName(int index);
void PlayTone(int index);
void PlayActionTone();
void PlayErrorTone();
// The two rising beeps that say a long render has finished.
void PlayFinishedTune();
