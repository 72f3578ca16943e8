#include "lvdesk/dialogs/modify/star_sample.h"

#include "common/numeric.h"
#include "lvdesk/dialogs/kit/drawing.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/modify/note_template.h"

#include <array>

void DrawStar(HDC dc, const Star& star)
{
    // One notch is shallower than the others, so that a rotation shows.
    constexpr std::array kReach = {1.0, 0.4, 1.0, 0.4, 1.0, 2.0 / 3, 1.0, 0.4, 1.0, 0.4};

    std::array<POINT, kReach.size()> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        const double angle = star.degrees * kPi / 180 + i * 2 * kPi / corners.size() - kPi / 2;
        const double distance = std::lerp(kReach[i], 1.0, star.fullness) * star.radius;
        corners[i] = {star.center.x + Truncate(std::cos(angle) * distance),
                      star.center.y + Truncate(std::sin(angle) * distance)};
    }
    FillPolygon(dc, corners, star.color);
}

void SampleNote(Form& form, int firstId, int count)
{
    form.Note(firstId, firstId + NOTE_LINES - 1, count > kMostSampleStars);
}
