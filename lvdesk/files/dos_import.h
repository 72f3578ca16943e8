// Importing a scene file of the DOS edition (".SCN").
#pragma once

#include "common/win32.h"

#include <functional>
#include <string>

// Answers the face to use for a font that the file names.
using ChooseFace = std::function<std::string(const std::string& font)>;

// Fills an empty scene; its elements are not updated yet. A picture that is not where the file says is
// looked for in `pictureFolder` and then beside the file; the user is told of those that are missing. After a
// failure the scene is fit only to be discarded.
bool ImportDOSZELScene(HDC dc, const std::string& path, const std::string& pictureFolder,
                       const ChooseFace& chooseFace);
