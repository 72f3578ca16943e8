// The user's choice of fonts to stand in for those that are not installed, kept in the private settings file.
#pragma once

#include <optional>
#include <string>

bool WriteFontSubstitute(const std::string& font, const std::string& substitute);

// Nothing when the font has no entry, or an empty one.
std::optional<std::string> GetFontSubstitute(const std::string& font);
