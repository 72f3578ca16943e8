// The Text Edit dialog.
#pragma once

#include "common/win32.h"

#include <optional>
#include <string>

// Lines end in CR LF. Nothing when the user cancels or has not touched the text.
std::optional<std::string> ShowTextEditDialog(HWND owner, const std::string& text);
