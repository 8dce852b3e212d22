#pragma once

#include <optional>
#include <string>

namespace game {

class GUIManager;

// The banner at the foot of the HUD that tells the player the save's writes are refused, for as
// long as they are: the game plays on and keeps trying, and the player knows that what they do
// meanwhile may not be kept. It catches no touches, and it is left out of the state hash: it
// follows the disk, which no replay repeats.
constexpr const char* SaveNoticeObjName = "SaveNotice";

// Puts the banner up (or changes its reason): "Progress cannot be saved: <reason>. Retrying."
void ShowSaveNotice(GUIManager& gui, const std::string& reason);
// Takes it down, once the writes go through again.
void HideSaveNotice(GUIManager& gui);
// The banner's text while it is up.
std::optional<std::string> SaveNoticeText(const GUIManager& gui);

}  // namespace game
