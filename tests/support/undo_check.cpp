/*
 * Checks undo and redo by writing the scene out as text around each step and comparing the lines.
 * WalkAtRandom draws operations, undos and redos from one seeded Dice, while ExpectedHistory keeps
 * the snapshots that the scene's own history should lead back to. CheckOperation adds to that
 * record, CheckUndo and CheckRedo move through it, and the links are checked after every step of
 * the walk. ExpectOneUndoStep makes the same comparison for a single named operation.
 */
#include "tests/support/undo_check.h"

#include "common/text.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/layers.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"
#include "tests/support/faults.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

using Snapshot = std::vector<std::string>;

// ---- Snapshots ----

std::string Label(const GE* ge)
{
    // Names an element by its serial and not by its address, so snapshots can match even if an
    // undo brings it back at another address.
    return ge ? Format("%s#%d", GetGETypeName(ge->type), ge->serial) : "none";
}

// Writes the label and then each value after a space. Byte-sized values must be passed as int, or
// the stream would print them as characters.
template <class... Values>
void Put(std::ostream& out, const char* label, const Values&... values)
{
    out << ' ' << label;
    ((out << ' ' << values), ...);
}

void PutPlacement(std::ostream& out, const GE* ge)
{
    const XFORM& base = ge->baseXform;
    Put(out, "at", ge->posX, ge->posY, ge->pivotX, ge->pivotY, ge->groupMoveX, ge->groupMoveY);
    // Flags outside kStoredFlags are masked out, so a difference in those does not count as a
    // change to the scene.
    Put(out, "own", ge->scaleX, ge->scaleY, ge->shearX, ge->shearY, ge->angle, ge->flags & kStoredFlags);
    Put(out, "base", ge->baseScaleX, ge->baseScaleY, ge->baseShearX, ge->baseShearY, ge->baseAngle,
        ge->baseFlipX, ge->baseFlipY, base.eM11, base.eM12, base.eM21, base.eM22, base.eDx, base.eDy);
}

void PutStyle(std::ostream& out, const GEAttributes& style)
{
    const RECT& crop = style.imageCrop;
    Put(out, "pen", style.pen.lopnStyle, style.pen.lopnWidth.x, style.pen.lopnWidth.y, style.pen.lopnColor,
        style.endCap);
    Put(out, "fill", style.fillKind, style.brush.lbStyle, style.brush.lbColor, style.transparency,
        style.fillAngle, style.cycles, style.banded, style.antiAlias, style.colorMask);
    for (const COLORREF color : style.colors)
        out << ' ' << color;
    // The picture is compared by its name, not by the number of its atom.
    Put(out, "picture", AtomName(style.imageAtom), crop.left, crop.top, crop.right, crop.bottom);
    Put(out, "shadow", style.shadowStyle, style.shadowDrop, style.shadowColor, style.shadowMix,
        style.shadowBlur, style.shadowTransparency);
}

// Writes the point types and node settings but no coordinates.
void PutPath(std::ostream& out, const BezierData& bezier)
{
    Put(out, "path", bezier.closed, bezier.fillMode);
    for (int i = 0; i < bezier.path.count; ++i) {
        const VertexEditInfo& node = bezier.path.nodes[i];
        Put(out, "|", int{bezier.path.types[i]}, node.kind, node.fixedLength, node.ratio, node.fixedAngle,
            node.angle);
    }
}

void PutText(std::ostream& out, const TextData& text)
{
    const LOGFONTA& font = text.font;
    Put(out, "font", TextOf(font.lfFaceName), font.lfWeight, int{font.lfItalic}, int{font.lfUnderline},
        int{font.lfStrikeOut}, int{text.align}, text.charSpacing, text.lineSpacing, text.kerning,
        text.emSquare);
    for (const TextRun& run : text.Runs()) {
        Put(out, "|", run.Text(), run.x, run.y);
        for (const int32_t advance : run.Advances())
            out << ' ' << advance;
    }
}

// Writes the lengths that ForEachShapeLength visits, then the settings of the type that are not
// lengths. A new setting must be added here, or an undo that fails to restore it goes unnoticed.
void PutGeometry(std::ostream& out, GE* ge)
{
    out << " lengths";
    ForEachShapeLength(ge->type, ge->data, [&](auto length) { out << ' ' << length; });
    const GETypeData& data = ge->data;
    switch (ge->type) {
    case GE_BEZIER: return PutPath(out, data.bezier);
    case GE_IMAGE:
        return Put(out, "blend", data.image.blendChannel, data.image.keyColor, data.image.gamma,
                   data.image.cutoff);
    case GE_POLY: return Put(out, "closed", data.poly.closed);
    case GE_REGPOLY: return Put(out, "sides", data.regPoly.sides);
    case GE_TEXT: return PutText(out, data.text);
    default: return;
    }
}

// ---- Links ----
// Each check answers what is wrong, or nothing.

std::string CheckList(HDC dc)
{
    const GEList& list = GetGEList(dc);
    int count = 0;
    const GE* below = nullptr;
    for (const GE* ge : BottomUp(dc, kAnyGE)) {
        // std::exchange compares `prev` with the element visited before and moves `below` on in
        // one go. The count also ends the walk if the links run in a circle: with a list.count of
        // 3, a fourth element is reported.
        if (ge->prev != std::exchange(below, ge) || ++count > list.count)
            return "the list is broken at " + Label(ge);
    }
    // After the walk `below` is the last element visited. In an empty list it is null, and so must
    // be the top.
    return below == list.top && count == list.count ? "" : "the list's top or count is wrong";
}

std::string CheckGroups(HDC dc)
{
    std::set<const GE*> groupsAbove;
    std::map<const GE*, std::vector<GE*>> members;
    // Going from the top down, a group has to come before its members, so a parent not yet in
    // groupsAbove is either not live or lies below its member.
    for (GE* ge : TopDown(dc)) {
        if (ge->parent && !groupsAbove.contains(ge->parent))
            return "the parent of " + Label(ge) + " is no live group above it";
        if (!ge->parent && ge->nextSibling)
            return Label(ge) + " has a sibling but no parent";
        members[ge->parent].push_back(ge);
        if (ge->type == GE_GROUP)
            groupsAbove.insert(ge);
    }
    for (const GE* group : groupsAbove) {
        // These were gathered in top-down order, and the sibling chain must give the same elements
        // in the same order. A group without members is a fault too.
        const std::vector<GE*>& expected = members[group];
        if (expected.empty() || Members(group).ToVector() != expected ||
            group->data.group.memberCount != std::ssize(expected))
            return "the member chain of " + Label(group) + " is wrong";
    }
    return "";
}

std::string CheckSelection(HDC dc)
{
    const GEList& list = GetGEList(dc);
    CountPerType perType{};
    int count = 0;
    const GE* before = nullptr;
    for (const GE* ge : Selection(dc)) {
        if (ge->prevSelected != std::exchange(before, ge) || ++count > list.selectedCount)
            return "the selection is broken at " + Label(ge);
        if (!kSelectedGE.Passes(ge) || !kPickableGE.TopLevel().Passes(ge))
            return Label(ge) + " must not be in the selection";
        ++perType[ge->type];
    }
    // The last test counts the flagged elements through the main list. It finds one that carries
    // the selected flag but is missing from the selection chain, which the loop above cannot see.
    const bool agrees = before == list.selectedTail && count == list.selectedCount &&
                        perType == list.selectedPerType &&
                        count == std::ssize(TopDown(dc, kSelectedGE).ToVector());
    return agrees ? "" : "the selection's tail, counts or flags are wrong";
}

// ---- Operations ----

// An operation on one top-level element, in a step of its own.
SceneOperation OnElement(const char* name, std::function<void(HDC, GE*, Dice&)> run)
{
    return {name, [run](TestScene& scene, Dice& dice) {
                // With nothing to pick, no step is opened and the operation does nothing.
                if (GE* const ge = dice.Element(scene)) {
                    BeginUndoStep(scene);
                    run(scene, ge, dice);
                }
            }};
}

SceneOperation Change(UndoOp op, void (*change)(HDC, GE*, Dice&))
{
    return OnElement(GetUndoOpName(op), [=](HDC dc, GE* ge, Dice& dice) {
        // The old state must be recorded before the change. If that fails, ASSERT_TRUE leaves the
        // lambda and the element stays as it was.
        ASSERT_TRUE(RecordUndo(dc, ge, op));
        change(dc, ge, dice);
        UpdateGE(dc, ge);
    });
}

SceneOperation OnLayer(const char* name, bool (*operation)(HDC, LayerScope, int))
{
    return {name, [operation](TestScene& scene, Dice& dice) {
                // Opens no step itself, so `operation` has to. Keeping to layers 1 and 2 makes it
                // likelier that the elements drawn and the layer have something to do with each
                // other.
                dice.Select(scene, 3);
                const LayerScope scope = dice.OneIn(4) ? LayerScope::All : LayerScope::Selected;
                operation(scene, scope, dice.Between(1, 2));
            }};
}

SceneOperation Reordering(const char* name, bool (*reorder)(HDC, GE*))
{
    return OnElement(name, [=](HDC dc, GE* ge, Dice&) { EXPECT_TRUE(reorder(dc, ge)); });
}

void CreateSomething(TestScene& scene, Dice& dice)
{
    constexpr GEType kTypes[] = {GE_ARC,  GE_BEZIER, GE_CIRCLE,  GE_LINE,
                                 GE_POLY, GE_RECT,   GE_REGPOLY, GE_TEXT};
    BeginUndoStep(scene);
    const GEType type = kTypes[dice.Between(0, std::size(kTypes) - 1)];
    // AddAny inserts without an undo step, so the element is taken out again and put back by
    // CommitGE within the step. As it is unlinked by then, dice.Element cannot draw the new
    // element as its own neighbour.
    OwnedGE ge = UnlinkGE(scene, scene.AddAny(type, dice.Point(scene)));
    CommitGE(scene, std::move(ge), dice.OneIn(2) ? GetGEList(scene).top : dice.Element(scene));
}

void GroupSomething(TestScene& scene, Dice& dice)
{
    dice.Select(scene, 4);
    // The new group is not selected by GroupSelectedGE; selecting it here gives later operations a
    // group to work on.
    if (GE* const group = GroupSelectedGE(scene))
        SelectGE(scene, group);
}

void DeleteSomething(HDC dc, GE* ge, Dice& dice)
{
    // Goes down into a group with an even chance at each level, so members are deleted as well as
    // whole groups. A member directly inside the drawn group is reached half the time, one level
    // deeper at most a quarter.
    while (Members(ge).First() && dice.OneIn(2))
        ge = Members(ge).First();
    EXPECT_TRUE(DeleteGE(dc, ge));
}

// Copying is cut short in a crowded scene, where copies of copies would take over.
void CloneSomething(HDC dc, GE* ge, Dice& dice)
{
    constexpr int kCrowded = 60;
    GE* const copy = CloneGE(dc, ge);
    ASSERT_TRUE(copy);
    // One copy in four is dropped even in a small scene, so discarded steps get tested as well.
    // CheckOperation then expects the scene to be just as it was before.
    if (GetGEList(dc).count > kCrowded || dice.OneIn(4)) {
        // Dropping the step frees what it deleted.
        DeleteGE(dc, copy);
        DiscardUndoStep(dc);
    }
}

void Restyle(HDC, GE* ge, Dice& dice)
{
    ge->attr.brush.lbColor = dice.Between(0, 0xFFFFFF);
    ge->attr.shadowStyle = ShadowStyle{dice.Between(SHADOW_NONE, SHADOW_ON_OBJECTS)};
    // Lengths are only added to, by 0 to 20 each.
    if (ge->type != GE_GROUP)
        ForEachShapeLength(ge->type, ge->data, [&](auto& length) { length += dice.Between(0, 20); });
}

// ---- The random walk ----

// What the history must hold.
struct ExpectedHistory {
    // `beforeSteps` holds the scene before each step that can be undone, oldest first. `afterRedo`
    // holds the scene that a redo must give, and is empty when there is nothing to redo.
    size_t levels = 0;
    std::deque<Snapshot> beforeSteps;
    std::optional<Snapshot> afterRedo;

    void Push(const Snapshot& before)
    {
        beforeSteps.push_back(before);
        // A loop, because `levels` may have dropped by more than one since the last push. With 5
        // snapshots and levels lowered to 2, the next push makes 6 and removes the oldest 4.
        // ChooseLevels itself removes none.
        while (beforeSteps.size() > levels)
            beforeSteps.pop_front();
        afterRedo.reset();
    }
};

void CheckUndo(TestScene& scene, ExpectedHistory& expected)
{
    const Snapshot before = SnapshotScene(scene);
    UndoStep(scene);
    // With no history left, an undo must change nothing, and a redo that was on offer stays
    // expected.
    if (expected.beforeSteps.empty()) {
        ASSERT_EQ(SnapshotScene(scene), before);
        return;
    }
    ASSERT_EQ(SnapshotScene(scene), expected.beforeSteps.back());
    expected.beforeSteps.pop_back();
    // Only the latest undo can be redone. From scenes A, B, C, two undos lead to A and leave B
    // here, so a redo gives B and a second redo does nothing.
    expected.afterRedo = before;
}

void CheckRedo(TestScene& scene, ExpectedHistory& expected)
{
    const Snapshot before = SnapshotScene(scene);
    RedoStep(scene);
    // When no redo is expected, the scene must stay as it is.
    ASSERT_EQ(SnapshotScene(scene), expected.afterRedo.value_or(before));
    // A redone step can be undone again, so it goes back into the history, and Push clears
    // `afterRedo`.
    if (expected.afterRedo)
        expected.Push(before);
}

void CheckOperation(TestScene& scene, ExpectedHistory& expected, const SceneOperation& operation, Dice& dice)
{
    const Snapshot before = SnapshotScene(scene);
    operation.run(scene, dice);
    // Only an open step can be renamed.
    const std::optional<UndoOp> newest = GetUndoOp(scene);
    // Giving the newest step the name it already has is a harmless probe: it succeeds only if the
    // operation left a step open. An older, closed step gives an operation name too, but refuses
    // the renaming.
    if (newest && SetUndoOp(scene, *newest)) {
        expected.Push(before);
    } else {
        ASSERT_EQ(SnapshotScene(scene), before) << "it changed the scene without a step";
        // A step that recorded something and was then discarded has ended the redo all the same; the walk
        // cannot tell that from one that recorded nothing, so it checks only that a redo still offered works.
        if (IsRedoEmpty(scene))
            expected.afterRedo.reset();
    }
    // Closes the step just made. Otherwise the probe after the next operation could find it still
    // open and count it twice.
    BeginUndoStep(scene);
}

void ChooseLevels(ExpectedHistory& expected, Dice& dice)
{
    // One choice in four is a very short history of 1 to 3 levels, where old steps soon fall off
    // the end.
    const int levels = dice.OneIn(4) ? dice.Between(1, 3) : dice.Between(4, 20);
    SetUndoLevels(levels);
    expected.levels = levels;
}

// Answers what it did.
const char* TakeRandomStep(TestScene& scene, ExpectedHistory& expected,
                           const std::vector<SceneOperation>& operations, Dice& dice)
{
    // Of 100 draws, 3 resize the window, 3 change the levels, 12 undo up to three steps, 12 undo
    // and redo, 4 redo, and the other 66 run an operation. A resize adds nothing to the expected
    // history, so later comparisons also show whether it altered an element.
    const int chance = dice.Between(1, 100);
    if (chance <= 3) {
        scene.Resize({dice.Between(300, 900), dice.Between(300, 700)});
        return "Resize";
    }
    if (chance <= 6) {
        ChooseLevels(expected, dice);
        return "Undo levels";
    }
    if (chance <= 18) {
        for (int count = dice.Between(1, 3); count > 0; --count)
            CheckUndo(scene, expected);
        return "Undo";
    }
    if (chance <= 30) {
        CheckUndo(scene, expected);
        CheckRedo(scene, expected);
        return "Undo and Redo";
    }
    if (chance <= 34) {
        CheckRedo(scene, expected);
        return "Redo";
    }
    const SceneOperation& operation = operations[dice.Between(0, static_cast<int>(operations.size()) - 1)];
    CheckOperation(scene, expected, operation, dice);
    return operation.name;
}

void WalkAtRandom(const std::vector<SceneOperation>& operations, unsigned seed, int steps)
{
    TestScene scene;
    Dice dice{seed};
    ExpectedHistory expected;
    ChooseLevels(expected, dice);
    // These are added without undo steps, so the history starts out empty over a scene that
    // already has elements.
    for (const GEType type : {GE_BEZIER, GE_ELLIPSE, GE_POLY, GE_SQUARE, GE_TEXT, GE_LINE})
        scene.AddAny(type, dice.Point(scene));

    std::string trail = Format("seed %u:", seed);
    for (int step = 0; step < steps; ++step) {
        // The step runs while its argument is evaluated, and its name joins the trail that is
        // printed on failure.
        trail += Format(" %s,", TakeRandomStep(scene, expected, operations, dice));
        EXPECT_TRUE(LinksAreSound(scene));
        EXPECT_EQ(IsUndoEmpty(scene), expected.beforeSteps.empty());
        EXPECT_EQ(IsRedoEmpty(scene), !expected.afterRedo);
        // An ASSERT in a helper leaves only that helper, so the walk has to look for failures
        // itself before going on.
        ASSERT_FALSE(testing::Test::HasFailure()) << trail;
    }
    // A failed CheckUndo returns before it removes its snapshot, so without the assertion this
    // loop might never end.
    while (!expected.beforeSteps.empty())
        ASSERT_NO_FATAL_FAILURE(CheckUndo(scene, expected)) << trail;
    // Deleted elements are kept for the history's sake; once it is freed, none may remain.
    FreeUndoStack(scene);
    EXPECT_EQ(GetGEStatistics(scene).deletedCount, 0) << trail;
}

} // namespace

std::vector<std::string> SnapshotScene(HDC dc)
{
    Snapshot lines;
    std::ostringstream out;
    // With max_digits10 digits, two different floats never print alike, so even the smallest drift
    // after an undo shows up.
    out.precision(std::numeric_limits<float>::max_digits10);
    for (GE* ge : BottomUp(dc)) {
        // Empties the text but keeps the precision set above.
        out.str("");
        Put(out, Label(ge).c_str(), TextOf(ge->name), "layer", ge->layer, "in", Label(ge->parent));
        PutPlacement(out, ge);
        PutStyle(out, ge->attr);
        PutGeometry(out, ge);
        lines.push_back(out.str());
    }
    return lines;
}

testing::AssertionResult LinksAreSound(HDC dc)
{
    // The list is checked first because the other two checks walk it. The first fault found is the
    // one reported.
    for (const auto check : {CheckList, CheckGroups, CheckSelection}) {
        if (const std::string fault = check(dc); !fault.empty())
            return testing::AssertionFailure() << fault;
    }
    return testing::AssertionSuccess();
}

void ExpectOneUndoStep(HDC dc, const char* stepName, const std::function<void()>& operation)
{
    const Snapshot before = SnapshotScene(dc);
    operation();
    const Snapshot after = SnapshotScene(dc);
    EXPECT_NE(after, before) << stepName << " changed nothing";
    EXPECT_STREQ(GetUndoName(dc), stepName);
    EXPECT_TRUE(LinksAreSound(dc)) << "after " << stepName;
    // A single undo must lead all the way back, so an operation that made two steps fails the
    // comparison below.
    UndoStep(dc);
    EXPECT_EQ(SnapshotScene(dc), before) << "after undoing " << stepName;
    EXPECT_TRUE(LinksAreSound(dc)) << "after undoing " << stepName;
    RedoStep(dc);
    EXPECT_EQ(SnapshotScene(dc), after) << "after redoing " << stepName;
    EXPECT_TRUE(LinksAreSound(dc)) << "after redoing " << stepName;
}

POINT Dice::Point(HDC dc)
{
    const RECT page = GetPageRect(dc);
    // Takes the middle half of the page each way: a right edge of 14388 gives x from 3597 to
    // 10791. The braces fix that x is drawn before y, which a function call would not, so a seed
    // repeats on every compiler.
    return {Between(page.right / 4, page.right * 3 / 4), Between(page.bottom / 4, page.bottom * 3 / 4)};
}

GE* Dice::Element(HDC dc)
{
    const std::vector<GE*> elements = BottomUp(dc, kPickableGE.TopLevel()).ToVector();
    return elements.empty() ? nullptr : elements[Between(0, static_cast<int>(elements.size()) - 1)];
}

std::vector<GE*> Dice::Select(HDC dc, int most)
{
    const SelectionBatch batch;
    DeselectAllGE(dc);
    // The same element can be drawn more than once, so fewer than `most` may end up selected.
    for (int i = 0; i < most; ++i) {
        if (GE* const ge = Element(dc))
            SelectGE(dc, ge);
    }
    return Selection(dc).ToVector();
}

std::vector<SceneOperation> BasicSceneOperations()
{
    // Each entry is equally likely, so listing Create twice doubles its share and helps to make up
    // for the deletions. Stretch sets scaleX to between 0.5 and 1.5 instead of multiplying it, so
    // repeated stretches cannot shrink an element to nothing.
    return {
        {"Create", CreateSomething},
        {"Create", CreateSomething},
        {"Select", [](TestScene& scene, Dice& dice) { dice.Select(scene, 3); }},
        {"Group", GroupSomething},
        OnElement("Ungroup", [](HDC dc, GE* ge, Dice&) { UngroupGE(dc, ge); }),
        OnElement("Delete", DeleteSomething),
        OnElement("Copy", CloneSomething),
        Reordering("Pull to Front", PullToFrontGE),
        Reordering("Push to Back", PushToBackGE),
        Reordering("Pull", PullGE),
        Reordering("Push", PushGE),
        Change(UNDO_CHANGE_PROPS, Restyle),
        Change(UNDO_MOVE, [](HDC dc, GE* ge, Dice& dice) { MoveGE(ge, dice.Point(dc) - ge->Position()); }),
        Change(UNDO_ROTATE,
               [](HDC, GE* ge, Dice& dice) { RotateGE(ge, static_cast<float>(dice.Between(-30, 30)) / 10); }),
        Change(UNDO_STRETCH,
               [](HDC, GE* ge, Dice& dice) { ge->scaleX = static_cast<float>(dice.Between(5, 15)) / 10; }),
        Change(UNDO_FLIP,
               [](HDC, GE* ge, Dice& dice) { ge->flags ^= dice.OneIn(2) ? GEF_FLIPH : GEF_FLIPV; }),
        Change(UNDO_LAYER_CHANGE,
               [](HDC dc, GE* ge, Dice& dice) { SetGroupLayer(dc, ge, dice.Between(1, kLayerCount)); }),
        OnLayer("Move to Layer", MoveToLayer),
        OnLayer("Delete from Layer", DeleteFromLayer),
        Change(UNDO_NAME_CHANGE,
               [](HDC, GE* ge, Dice& dice) { CopyText(ge->name, Format("No. %d", dice.Between(1, 99))); }),
    };
}

void RunRandomUndoTest(const std::vector<SceneOperation>& operations, int seeds, int steps)
{
    // Declared first and so destroyed last, after the undo levels are restored and every walk's
    // scene is gone.
    const LeakCheck leaks;
    // Runs on an early return too, so a failed walk does not leave its random undo levels to other
    // tests.
    const OnExit restoreLevels{[] { SetUndoLevels(gUserDefaults.undoLevels); }};
    for (int seed = 1; seed <= seeds; ++seed)
        ASSERT_NO_FATAL_FAILURE(WalkAtRandom(operations, seed, steps));
}
