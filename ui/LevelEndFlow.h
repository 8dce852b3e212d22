#pragma once

namespace game {

class GUIManager;

// Puts the end-level screen up for a level that ended with `collectedCoins` gained at
// `multiplier`, the way the game's level-ending flows ask for it: the play stops, and a won
// level shows the unlock fill of the ad manager's item, from its progress now to what this win
// adds.
void ShowLevelEnd(GUIManager& gui, bool isWin, int collectedCoins, float multiplier);

}  // namespace game
