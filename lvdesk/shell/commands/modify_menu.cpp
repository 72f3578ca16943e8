/*
 * Ties the commands that modify the selection to their work. Most rows are a single call on the
 * active document, while Push and Pull start a tool at the current mouse position.
 */
#include "lvdesk/modeler/modify/curves.h"
#include "lvdesk/modeler/modify/reorder.h"
#include "lvdesk/shell/commands/command.h"
#include "lvdesk/shell/commands/modify_commands.h"

namespace {

// Combine and Join share one function and differ only in the CurveMerge argument.
constexpr CommandRow kRows[] = {
    {CMD_ALIGN, OnDocument<AlignCommand>},
    {CMD_SPLIT_TEXT, OnDocument<SplitTextCommand>},
    {CMD_SPACE, OnDocument<SpaceCommand>},
    {CMD_DUPLICATE, OnDocument<DuplicateCommand>},
    {CMD_MORPH, OnDocument<MorphCommand>},
    {CMD_CONVERT_TO_CURVES, OnDocument<ConvertToCurvesGE>},
    {CMD_COMBINE_CURVES, OnDocument<CombineCurvesGE, CurveMerge::Combine>},
    {CMD_JOIN_CURVES, OnDocument<CombineCurvesGE, CurveMerge::Join>},
    {CMD_PULL_TO_FRONT, OnDocument<PullSelectionToFront>},
    {CMD_PUSH_TO_BACK, OnDocument<PushSelectionToBack>},
    {CMD_PUSH, StartTool<PushMachine>},
    {CMD_PULL, StartTool<PullMachine>},
};

} // namespace

const CommandTable kModifyCommands{kRows};
