// Which picture a new Image element shows.
#pragma once

#include "lvdesk/scene/element.h"

// What to do when the scene's default picture cannot be read.
enum class MissingPicture { Ask, UseLastChosen };

// Gives an Image with the default style a picture and a usable crop: the one just pasted, else the scene's
// default, else one that the user chooses. False when there is none that can be read.
bool ChooseImagePicture(HDC dc, GE* ge, MissingPicture missing);
