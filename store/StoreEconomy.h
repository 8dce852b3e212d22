#pragma once

#include "core/DuoBehaviour.h"

namespace game {

struct EconomyTable;

// Puts the prices an economy table gives on the store's level just built, before the world load
// restores and shows them: each shelf (the first and second of its type, by uid), region and
// purchase zone (the cashier, the workers by uid, each upgrade's prices and maximum). What the
// table leaves out keeps the level's own value.
void ApplyEconomyPrices(const EconomyTable& table, GameObject& level);

}  // namespace game
