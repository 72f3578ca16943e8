// Opening scene, object and picture files. Each function tells the user why when it answers false.
#pragma once

#include "common/win32.h"

#include <string>

bool OpenSceneFile(const std::string& path);
bool OpenImageFile(const std::string& path);
// Reads a DOS scene into a new window, which has no file yet; nothing has changed since it was read.
bool ImportSceneFile(const std::string& path);
// Adds the file's elements to the scene.
bool OpenObjectFile(HDC dc, const std::string& path);

// The size at which a picture fits into that much free memory: halved as often as need be when it would take
// more than half of it, or a quarter when undo keeps a second copy.
SIZE SizeToHold(SIZE picture, ULONGLONG availableBytes, bool withUndoCopy);
