// Targets that a picture may not be written to, for the dialogs that must say so before they render.
#pragma once

#include "common/path.h"
#include "common/text.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct UnwritableTarget {
    std::string name;
    std::function<void()> spoil; // makes the target unwritable once it has been chosen
    std::string complaint;       // the box that the program shows
};

// A read-only file, a folder and a folder that is taken away, each named with the extension ("bmp").
// Makes the folder "gone" in the current folder; the caller makes the read-only file writable again.
inline std::vector<UnwritableTarget> UnwritableTargets(const std::string& extension)
{
    CreateDirectoryA("gone", nullptr);
    const std::string upper = ToUpper(extension);
    const std::string readOnly = "ro." + extension;
    return {
        {readOnly,
         [readOnly] {
             PutTextFile(readOnly, "old");
             SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
         },
         "'RO." + upper + "' is a Read Only File.\nIt can not be written over.\nPlease retry."},
        {"dir." + extension, [extension] { CreateDirectoryA(("dir." + extension).c_str(), nullptr); },
         "'DIR." + upper + "'\nA Directory or Special file with this\nname Already Exists. Please retry."},
        // The program's current folder is now that one, which only the host can take away.
        {"gone\\new." + extension, [] { ASSERT_EQ(RunHostCommand("rmdir gone").status, 0); },
         "'" + ToUpper(CurrentDirectory()) + "\\GONE\\' is an Invalid Directory.\nPlease retry."},
    };
}
