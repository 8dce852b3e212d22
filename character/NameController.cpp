/*
 * Chooses a tag's flag and name at its first frame, then shows them. Start settles the name and
 * passes it to SetName, which writes the label and has PlaceFlag move the flag to suit the new
 * text's width.
 */
#include "character/NameController.h"

#include "core/NameGenerator.h"
#include "persistence/PlayerPreferences.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TextLabel.h"

namespace game {

void NameController::Start() {
  LoadManagers();
  if (randomizeFlag && flagIcon && !flagIcons.empty())
    flagIcon->SetSprite(flagIcons[static_cast<size_t>(GetWorld().random().Range(0, static_cast<int>(flagIcons.size())))]);
  // The saved player name wins over a random one; with neither option set, or nothing drawn, the
  // template's charName stands.
  if (showPlayerName) {
    charName = PlayerPreferences::Of(GetWorld()).GetPlayerName();
  } else if (randomizeName) {
    std::vector<std::string> drawn = NameGenerator::Of(GetWorld()).GetRandomEnemyNames(1);
    if (!drawn.empty()) charName = drawn.front();
  }
  // Passes false because the name was just read or drawn, so there is nothing new to save.
  if (!charName.empty()) SetName(charName, false);
}

void NameController::SetName(const std::string& name, bool isPlayer) {
  charName = name;
  if (textName) textName->SetText(name);
  // Has to come after SetText, as the flag's position depends on the width of the text.
  PlaceFlag();
  if (isPlayer) PlayerPreferences::Of(GetWorld()).UpdatePlayerName(name);
}

void NameController::PlaceFlag() {
  if (!textName || !flagIcon) return;
  // Rebuilds the text's mesh now, so that the bounds read below belong to the new name and not the
  // previous one.
  textName->ForceMeshUpdate();
  // The label's bounds are in its own space; the flag is its sibling, so the label's local
  // offset carries over.
  const float leftEdge = textName->textBounds().x * textName->transform().localScale().x +
                         textName->transform().localPosition().x;
  // Only x changes. With bounds starting at -1.0, a scale of 0.5 and the label at 0.2, the left
  // edge is -0.3 and the flag goes to -0.45.
  Vector3 at = flagIcon->transform().localPosition();
  at.x = leftEdge - FLAG_GAP;
  flagIcon->transform().SetLocalPosition(at);
}

}  // namespace game
