// What Space and Morph share: a series of elements that leads from a first one to a last one.
#pragma once

#include "lvdesk/dialogs/modify/space.h"
#include "lvdesk/modeler/modify/operation.h"
#include "lvdesk/modeler/modify/placing.h"

#include <functional>
#include <optional>

// Each channel goes the fraction `t` of its way.
COLORREF BlendColor(COLORREF from, COLORREF to, double t);

// Brings `first` to the top, has `create` commit `count` elements above it, and brings `last` above those.
// Answers them all in that order; none when one fails, which has rolled the step back.
std::vector<GE*> CreateSeries(HDC dc, Operation& operation, GE* first, GE* last, int count,
                              const std::function<GE*()>& create);

class Series {
public:
    // `members` has the two ends and at least one element between them. `path` is null for a straight series.
    Series(HDC dc, const SpaceMorphRequest& request, Elements members, const GE* path);

    GE* First() const { return members_.front(); }
    GE* Last() const { return members_.back(); }
    // The indices below count these.
    Elements Inner() const { return members_.subspan(1, members_.size() - 2); }

    // How far along the way an inner element is, between 0 and 1.
    double Fraction(int index, int acceleration) const;

    // Whether both ends are filled. A group counts by its own style record, as every element does.
    bool HasFills() const;
    // Sets the pen and fill colours, each only if both ends show theirs.
    void BlendColors(GEAttributes& style, double t) const;

    // Puts the ends on the ends of the path, if there is one. Records them; false when that is refused.
    [[nodiscard]] bool PlaceEnds();
    // Turns an up-to-date inner element and moves it to its place.
    void PlaceInner(int index) const;

    // Updates all members, which become the operation's result. The status bar counts them from
    // `firstNumber`.
    void Finish(Operation& operation, UndoOp name, int firstNumber) const;

private:
    void PlaceOnPath(GE* ge, double t) const;
    void PlaceOnLine(int index) const;

    HDC dc_;
    const SpaceMorphRequest& request_;
    Elements members_;
    std::optional<Track> track_;
    bool turnsWithPath_;
};
