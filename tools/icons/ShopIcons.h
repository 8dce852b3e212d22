#pragma once

#include <string>

#include "Canvas.h"

// The pictures of the cosmetic shop: one per hat ("Hat0".."Hat7") and per skin ("Skin0"..
// "Skin7"), the two pictures of locked cells ("Locked", "Rewarded"), the shop button's
// ("ShopButton"), the end-level reward slider's pointer ("SliderPointer") and the flags of
// name tags ("Flag0".."Flag5").
namespace ShopIcons {

// False for a name it does not draw.
bool Draw(const std::string& name, Canvas& canvas);

}  // namespace ShopIcons
