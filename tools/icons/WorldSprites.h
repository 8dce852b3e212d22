#pragma once

#include <string>

#include "Canvas.h"

// Pictures drawn in the store rather than on the canvas: the thinking bubble behind a
// customer's product icon, the floor markers of zones (white, tinted by their renderers) and
// the shapes of particles.
namespace WorldSprites {

// "Bubble", "ZoneSquare", "ZoneCircle", "Sparkle" or "Dot"; false for any other name.
bool Draw(const std::string& name, Canvas& canvas);

}  // namespace WorldSprites
