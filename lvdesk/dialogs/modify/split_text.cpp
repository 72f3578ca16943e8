/*
 * Asks how finely to split a text, and offers the last confirmed choice again where the text
 * allows it.
 */
#include "lvdesk/dialogs/modify/split_text.h"

#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/modify/split_text_ids.h"

#include <algorithm>

std::optional<SplitMode> ChooseSplitMode(HWND owner, SplitMode coarsest)
{
    static SplitMode lastChoice = SPLIT_LINES;
    // Finer modes have higher values: after a choice of lines, a coarsest mode of words starts the
    // dialog at words.
    lastChoice = std::max(lastChoice, coarsest);

    SplitMode mode = lastChoice;
    const int result = RunDialog("SPLITTEXT", owner, [&](Form& form) {
        form.Radios(IDC_SPLIT_LINES, mode, {SPLIT_LINES, SPLIT_WORDS, SPLIT_CHARACTERS});
        form.Enable({IDC_SPLIT_LINES}, coarsest <= SPLIT_LINES);
        form.Enable({IDC_SPLIT_WORDS}, coarsest <= SPLIT_WORDS);
    });
    if (result != IDOK)
        return std::nullopt;
    return lastChoice = mode;
}
