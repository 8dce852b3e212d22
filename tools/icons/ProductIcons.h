#pragma once

#include <string>

#include "Canvas.h"

// The icon of each product type, as the thinking bubbles, shelves, storages and the UI show it.
namespace ProductIcons {

// "Meat", "Fruit", "Dairy", "Snack", "Drink" or "Food"; false for any other name.
bool Draw(const std::string& type, Canvas& canvas);

}  // namespace ProductIcons
