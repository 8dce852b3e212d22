#pragma once

#include <string>
#include <vector>

#include "core/DuoBehaviour.h"
#include "platform/render/Sprite.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace game {

// The name tag over a character: a name and a country flag just left of it. The player's
// chosen name is saved; other characters may take a generated one.
class NameController : public DuoBehaviour {
 public:
  static constexpr float FLAG_GAP = 0.15f;

  Ref<engine::SpriteRenderer> flagIcon;
  Ref<engine::TextLabel> textName;
  bool randomizeFlag = true;
  std::string charName;
  // The flags a tag draws from; they come with the tag's template.
  std::vector<SpriteRef> flagIcons;
  // A tag over someone nameless draws a name from the generator at its first frame.
  bool randomizeName = false;
  // The player's tag shows the name the player chose (saved), whatever the template says.
  bool showPlayerName = false;

  void SetName(const std::string& name, bool isPlayer);

 protected:
  void Start() override;

 private:
  void PlaceFlag();
};

}  // namespace game
