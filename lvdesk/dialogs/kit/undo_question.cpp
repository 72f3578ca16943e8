/*
 * Puts the undo question only after a shortage, and suspends undo only after a yes.
 */
#include "lvdesk/dialogs/kit/undo_question.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/scene/undo.h"

bool AskToGoOnWithoutUndo(HDC dc)
{
    if (!TakeUndoShortage(dc) || !ShowMessageBox(gApp.frame, MSG_CANNOT_UNDO))
        return false;
    SuspendUndo(dc);
    return true;
}
