#pragma once

#include <string>

#include "Canvas.h"

// The game's icon for the desktop's menus: a shelf of products and a coin on the game's blue.
// One list of shapes draws both the 256-pixel PNG and the scalable SVG, so they never differ.
namespace AppIcon {

void Draw(Canvas& canvas);
std::string Svg();

}  // namespace AppIcon
