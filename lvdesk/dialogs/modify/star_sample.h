// What the Space, Morph and Duplicate dialogs share: their limits and the stars of their samples.
#pragma once

#include "common/win32.h"
#include "lvdesk/dialogs/kit/number_format.h"

class Form;

constexpr NumberFormat kCountFormat = Whole(1, 500);
constexpr NumberFormat kAccelerationFormat = Whole(-100, 100);

constexpr int kMostSampleStars = 20;
constexpr int kStarRadius = 22;
constexpr COLORREF kFirstStarColor = RGB(255, 0, 0);
constexpr COLORREF kLastStarColor = RGB(0, 255, 0);

struct Star {
    POINT center;
    int radius;
    COLORREF color;
    int degrees = 0;
    double fullness = 0; // from 0, a star, to 1, a decagon
};

void DrawStar(HDC dc, const Star& star);

// The note that tells why the sample has fewer stars than `count`.
void SampleNote(Form& form, int firstId, int count);
