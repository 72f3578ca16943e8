// When a command is available.
#pragma once

#include "common/win32.h"

// Facts about a document, each of which grays some commands. Gather them once and ask about many.
class CommandRules {
public:
    // Null for no document.
    explicit CommandRules(HDC document);

    // Whether the command has what it works on. So far as its handler goes, it can be carried out.
    bool Applies(UINT command) const;
    bool EnablesMenuItem(UINT command) const;
    // Some buttons ask for more than their menu items do.
    bool EnablesButton(UINT command) const;

private:
    unsigned facts_;
};
