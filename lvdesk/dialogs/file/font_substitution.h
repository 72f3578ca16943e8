// The question what to use in place of a font that an imported scene names.
#pragma once

#include <string>

// The substitute that is stored for the font, else the font itself when it is installed, else the user's
// choice.
std::string AskFontSubstitute(const std::string& font);
