/*
 * Holds one set of callbacks for the whole program and passes each notice to its callback, or
 * drops it where that is null.
 */
#include "lvdesk/scene/screen_listener.h"

namespace {

ScreenListener gListener{};

} // namespace

void SetScreenListener(const ScreenListener& listener)
{
    // Replaces the whole set, so a member left null silences a callback that was set earlier.
    gListener = listener;
}

void NoteMarkChange(HDC dc, GE* ge)
{
    if (gListener.marksChanged)
        gListener.marksChanged(dc, ge);
}

void NoteBatchEnd()
{
    if (gListener.batchEnded)
        gListener.batchEnded();
}

void NoteAreaChange(HDC dc, const RECT& logical)
{
    if (gListener.areaChanged)
        gListener.areaChanged(dc, logical);
}

void NoteSceneEnding(HDC dc)
{
    if (gListener.sceneEnding)
        gListener.sceneEnding(dc);
}

void NoteTrouble(const std::string& what)
{
    if (gListener.troubleFound)
        gListener.troubleFound(what);
}

void NoteBusy(std::string_view what)
{
    if (gListener.busyWith)
        gListener.busyWith(what);
}
