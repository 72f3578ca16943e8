/*
 * Draws the sample stars and shows the note about their limited number.
 */
#include "lvdesk/dialogs/modify/star_sample.h"

#include "lvdesk/dialogs/kit/drawing.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/modify/note_template.h"

#include <cmath>

void DrawStar(HDC dc, const Star& star)
{
    // One notch is shallower than the others, so that a rotation shows.
    StarRadii radii{1.0, 0.4, 1.0, 0.4, 1.0, 2.0 / 3, 1.0, 0.4, 1.0, 0.4};
    // Fullness raises the notches towards the tips: at 0.5 a notch of 0.4 becomes 0.7, or 14 for a
    // radius of 20.
    for (double& radius : radii)
        radius = std::lerp(radius, 1.0, star.fullness) * star.radius;
    FillPolygon(dc, StarCorners(star.center, radii, star.degrees), star.color);
}

void SampleNote(Form& form, int firstId, int count)
{
    form.Note(firstId, firstId + NOTE_LINES - 1, count > kMostSampleStars);
}
