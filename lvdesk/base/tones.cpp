#include "lvdesk/base/preferences.h"

#include "common/text.h"
#include "gdx32/gdx32.h"

namespace {

constexpr int kNoTone = 0;
constexpr int kStandardTone = 1;
constexpr int kFirstTune = 2;

constexpr const char* kFamilies[] = {"Single", "Double", "Triple"};
constexpr int kTunesPerFamily = 6;

struct Note {
    DWORD hertz;
    DWORD milliseconds;
};

// The beep of the graphics layer takes no pitch and no length: ZelBeep plays the default message beep
// whatever its arguments, so every tune is heard as one, two or three of the same beep, and only the
// number of notes tells the tunes apart. The notes keep the pitches and lengths that the tunes were made of.

constexpr Note kFinishedTune[] = {{600, 150}, {1200, 50}};

constexpr Note kTunes[kToneCount - kFirstTune][3] = {
    {{500, 50}},
    {{700, 100}},
    {{900, 100}},
    {{1200, 150}},
    {{2000, 50}},
    {{100, 50}, {200, 50}},
    {{200, 50}, {100, 50}},
    {{100, 30}, {400, 75}},
    {{400, 50}, {100, 50}},
    {{600, 30}, {300, 70}},
    {{800, 10}, {100, 75}},
    {{100, 10}, {800, 75}},
    {{100, 50}, {200, 50}, {300, 50}},
    {{300, 50}, {500, 50}, {700, 50}},
    {{2000, 50}, {1000, 50}, {3000, 50}},
    {{600, 50}, {400, 50}, {2000, 50}},
    {{1000, 30}, {4000, 70}, {1000, 30}},
    {{2000, 60}, {500, 60}, {2000, 60}},
};

} // namespace

std::string GetToneName(int index)
{
    if (index < kFirstTune)
        return index == kNoTone ? "No Tone" : "Standard Tone";
    const int tune = index - kFirstTune;
    return Format("%s Tone # %d", kFamilies[tune / kTunesPerFamily], tune % kTunesPerFamily + 1);
}

void PlayTone(int index)
{
    if (index == kStandardTone)
        MessageBeep(MB_OK);
    if (index < kFirstTune)
        return;
    for (const Note note : kTunes[index - kFirstTune]) {
        if (note.milliseconds == 0)
            break;
        ZelBeep(note.hertz, note.milliseconds);
        Sleep(1);
    }
}

void PlayActionTone()
{
    PlayTone(gUserDefaults.actionTone);
}

void PlayErrorTone()
{
    PlayTone(gUserDefaults.errorTone);
}

void PlayFinishedTune()
{
    for (const Note note : kFinishedTune)
        ZelBeep(note.hertz, note.milliseconds);
}
