#include "lvdesk/dialogs/kit/number_format.h"

#include "common/numeric.h"
#include "common/text.h"
#include "lvdesk/base/preferences.h"

#include <cstdlib>

namespace {

constexpr double kKilo = 1024;

// A text that is no number reads as 0.
double ValueOf(const std::string& text)
{
    return std::strtod(StripThousands(text).c_str(), nullptr);
}

// The lower bound wins, should the two cross.
double Clamped(double value, double minimum, double maximum)
{
    return std::max(std::min(value, maximum), minimum);
}

std::string AcceptedCharacters(const std::string& text, int digitLimit, unsigned flags)
{
    std::string accepted;
    int digits = 0;
    for (const char& c : text) {
        bool accept = false;
        if (c >= '0' && c <= '9')
            accept = !(flags & NUMTEXT_MAXDIGITS) || digits++ < digitLimit;
        else if (c == '-')
            accept = (flags & NUMTEXT_SIGN) && &c == text.data();
        else if (c == '.')
            accept = (flags & NUMTEXT_POINT) && accepted.find('.') == accepted.npos;
        else if (c == ',')
            accept = flags & NUMTEXT_COMMAS;

        if (accept)
            accepted += c;
        else
            PlayErrorTone();
    }
    return accepted;
}

// How many small units the last digit shown stands for.
double Resolution(const NumberFormat& format)
{
    return format.flags & NUMTEXT_POINT ? format.perUnit / 100 : format.perUnit;
}

} // namespace

bool ValidateNumberText(std::string& text, double minimum, double maximum, int digitLimit, unsigned flags)
{
    const bool clamp = flags & NUMTEXT_CLAMP;
    if (const size_t k = text.find_first_of("kK"); (flags & NUMTEXT_KSUFFIX) && k != text.npos) {
        const double value = ValueOf(text.substr(0, k)) * kKilo;
        text = std::to_string(Truncate(clamp ? Clamped(value, minimum, maximum) : value));
        return false;
    }

    const size_t typedLength = text.size();
    text = AcceptedCharacters(text, digitLimit, flags);
    const bool clean = text.size() == typedLength;
    if (!clamp)
        return clean;

    text = StripThousands(text);
    const double value = ValueOf(text);
    if (value >= minimum && value <= maximum)
        return clean;
    text = std::to_string(Truncate(Clamped(value, minimum, maximum)));
    PlayErrorTone();
    return false;
}

NumberFormat Length(const SceneUnits& units, PageUnit unit, int minimum, int maximum)
{
    NumberFormat format = unit == UNIT_PIXELS ? Thousands(minimum, maximum) : Whole(minimum, maximum);
    format.perUnit = units.Per(unit);
    format.flags |= unit == UNIT_INCHES ? NUMTEXT_POINT : NUMTEXT_COMMAS;
    format.step = LengthStep(units, unit);
    return format;
}

int LengthStep(const SceneUnits& units, PageUnit unit)
{
    // The whole units per unit, as pen widths and font sizes take them.
    const int whole = RoundToNearest(units.Per(unit));
    return std::max(1, unit == UNIT_INCHES ? whole / 10 : whole);
}

std::string NumberText(double value, const NumberFormat& format)
{
    if (format.flags & NUMTEXT_POINT)
        return Format("%.2f", RoundToNearest(value / Resolution(format)) / 100.0);
    // Whole units show the whole quotient. A number typed in them was stored rounded to the nearest small
    // unit, so the part of a small unit that the rounding may have taken off is given back first.
    const double given = std::min(0.5, format.perUnit / 2);
    const int units = Truncate(std::copysign((std::abs(value) + given) / format.perUnit, value));
    return format.flags & NUMTEXT_COMMAS ? FormatThousands(units) : std::to_string(units);
}

bool FilterNumberText(std::string& text, const NumberFormat& format)
{
    return ValidateNumberText(text, 0, 0, 0,
                              format.range.minimum < 0 ? format.flags | NUMTEXT_SIGN : format.flags);
}

double ReadNumberText(std::string text, const NumberFormat& format)
{
    FilterNumberText(text, format);
    const double typed = ValueOf(text) * format.perUnit;
    const double value = Clamped(typed, format.range.minimum, format.range.maximum);
    // A bound that is typed as it is shown may lie a rounding outside.
    if (NumberText(value, format) != NumberText(typed, format))
        PlayErrorTone();
    return value;
}
