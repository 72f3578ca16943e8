// What a numeric field accepts and how it shows its value.
#pragma once

#include "lvdesk/scene/units.h"

#include <optional>
#include <string>

enum NumberTextFlags : unsigned {
    NUMTEXT_KSUFFIX = 0x1,   // "2k" means 2048
    NUMTEXT_CLAMP = 0x2,     // the number is forced into the range and loses its commas
    NUMTEXT_MAXDIGITS = 0x4, // the digit limit applies
    NUMTEXT_POINT = 0x20,    // one decimal point is allowed
    NUMTEXT_SIGN = 0x40,     // a leading minus sign is allowed
    NUMTEXT_COMMAS = 0x80,   // commas are allowed anywhere
};

// Filters the text of a field, sounding the error tone for each character dropped and for a clamped number.
// False when the text was changed and must be written back.
bool ValidateNumberText(std::string& text, double minimum, double maximum, int digitLimit, unsigned flags);

// A field holds a whole number of small units and shows it divided by `perUnit`: with two decimals if it
// accepts a point, else as a whole number, with thousands commas if it accepts those.
struct NumberFormat {
    struct Range {
        int minimum;
        int maximum;
    };

    Range range;
    int step = 1;
    double perUnit = 1;
    unsigned flags = 0;               // a sign is accepted whenever the range has negative numbers
    std::optional<Range> spinRange{}; // for a spin that stops earlier than typing does
    bool revertsBadText = false;      // a refused character brings back the number from before the typing
};

constexpr NumberFormat Whole(int minimum, int maximum)
{
    return {.range = {minimum, maximum}};
}

// "4,096", which may be typed as "4k".
constexpr NumberFormat Thousands(int minimum, int maximum)
{
    return {.range = {minimum, maximum}, .flags = NUMTEXT_COMMAS | NUMTEXT_KSUFFIX};
}

// "1.50", stepping by a tenth. The bounds are in hundredths.
constexpr NumberFormat Hundredths(int minimum, int maximum)
{
    return {.range = {minimum, maximum}, .step = 10, .perUnit = 100, .flags = NUMTEXT_POINT};
}

// Logical units shown in a unit of the page, stepping by a tenth of an inch, a millimetre or a pixel.
// The bounds are in logical units.
NumberFormat Length(const SceneUnits& units, PageUnit unit, int minimum, int maximum);

// A tenth of an inch, a millimetre or a pixel in whole logical units, at least 1: what a length spins by, and
// the finest grid.
int LengthStep(const SceneUnits& units, PageUnit unit);

// The text that a field of this format shows for a value in small units.
std::string NumberText(double value, const NumberFormat& format);

// The value, in small units and within the range, of a text that the user has finished typing.
// Sounds the error tone if it lay outside.
double ReadNumberText(std::string text, const NumberFormat& format);

// The filter for a text that is still being typed. False when it was changed.
bool FilterNumberText(std::string& text, const NumberFormat& format);
