#include "lvdesk/base/preferences.h"

#include "common/bytes.h"
#include "gdx32/gdx32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/messages.h"
#include "prof32/prof32.h"

#include <optional>

UserDefaults gUserDefaults;

namespace {

constexpr char kFileName[] = "EDITREG.INI";
constexpr size_t kFileBytes = 100;
constexpr int32_t kMagic = 12345;

constexpr int kVertexPixels[kMarkerSizeCount] = {4, 6, 8, 8, 10};
constexpr int kSelectPixels[kMarkerSizeCount] = {8, 10, 12, 14, 16};
constexpr int kProximityPixels[kMarkerSizeCount] = {4, 6, 8, 10, 12};

constexpr auto Between(int32_t low, int32_t high)
{
    return [=](int32_t value) { return value >= low && value <= high; };
}

constexpr auto MarkerFrom(int32_t firstId)
{
    return Between(firstId, firstId + kMarkerSizeCount - 1);
}

// Calls visit(field, isValid) for the 24 words that follow the magic number, in their stored order.
void VisitStoredFields(UserDefaults& defaults, auto visit)
{
    int32_t reserved = 0;
    visit(defaults.errorTone, Between(0, kToneCount - 1));
    visit(defaults.vertexSize, MarkerFrom(kFirstVertexSizeId));
    visit(defaults.selectSize, MarkerFrom(kFirstSelectSizeId));
    visit(defaults.proximity, MarkerFrom(kFirstProximityId));
    visit(defaults.actionTone, Between(0, kToneCount - 1));
    visit(defaults.flashRate, Between(kMinFlashRate, kMaxFlashRate));
    visit(reserved, Between(0, 0));
    visit(reserved, Between(0, 0));
    visit(defaults.redrawInactiveWindows, Between(false, true));
    visit(defaults.imageUndoEnabled, Between(false, true));
    visit(defaults.undoLevels, Between(1, kMaxUndoLevels));
    visit(defaults.previewLevel, Between(kBestPreviewLevel, kFastestPreviewLevel));
    for (bool* shown : {&defaults.toolbarShown, &defaults.ribbonShown, &defaults.statusBarShown})
        visit(*shown, Between(false, true));
    for (AntiAliasMode* mode : {&defaults.antiAliasCurves, &defaults.antiAliasGeometrics,
                                &defaults.antiAliasImages, &defaults.antiAliasText})
        visit(*mode, IsAntiAliasValue);
    for (BuildDrawMode* mode : {&defaults.circleMode, &defaults.ellipseMode, &defaults.rectMode,
                                &defaults.regPolyMode, &defaults.squareMode})
        visit(*mode, IsDrawModeValue);
}

std::optional<UserDefaults> ReadUserDefaults()
{
    uint8_t bytes[kFileBytes + 1]; // The spare byte shows up a file that is too long.
    const size_t size = ReadBinary(StartupFile(kFileName).c_str(), bytes, sizeof bytes);
    ByteReader reader{{bytes, size}};
    if (size != kFileBytes || reader.I32() != kMagic)
        return std::nullopt;

    UserDefaults defaults;
    VisitStoredFields(defaults, [&]<class Field>(Field& field, auto isValid) {
        if (const int32_t stored = reader.I32(); isValid(stored))
            field = static_cast<Field>(stored);
    });
    return defaults;
}

void Apply(const UserDefaults& defaults)
{
    gUserDefaults = defaults;
    ZelSetPreviewMode(defaults.previewLevel);
}

} // namespace

void LoadUserDefaults()
{
    if (const std::optional<UserDefaults> stored = ReadUserDefaults()) {
        Apply(*stored);
    } else {
        ResetUserDefaults();
        SaveUserDefaults();
    }
}

void ResetUserDefaults()
{
    Apply({});
}

bool SaveUserDefaults()
{
    ByteWriter writer;
    writer.I32(kMagic);
    VisitStoredFields(gUserDefaults, [&](int32_t field, auto) { writer.I32(field); });
    return WriteBinary(StartupFile(kFileName).c_str(), writer.Written().data(), kFileBytes);
}

bool SaveUserDefaultsOrTell(HWND owner)
{
    if (SaveUserDefaults())
        return true;
    ShowMessageBox(owner, MSG_FILE_UNWRITABLE, StartupFile(kFileName));
    return false;
}

BezierEditSettings GetBezierEditSettings()
{
    return {
        .vertexSize = kVertexPixels[gUserDefaults.vertexSize - kFirstVertexSizeId],
        .selectSize = kSelectPixels[gUserDefaults.selectSize - kFirstSelectSizeId],
        .proximity = kProximityPixels[gUserDefaults.proximity - kFirstProximityId],
        .flashMilliseconds = gUserDefaults.flashRate * 100u,
    };
}
