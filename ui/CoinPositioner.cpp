/*
 * Places the coin when it starts, and again whenever UpdatePos is called.
 */
#include "ui/CoinPositioner.h"

#include "platform/text/TextLabel.h"

namespace game {

void CoinPositioner::Start() { UpdatePos(); }

void CoinPositioner::UpdatePos() {
  if (!snapToThis) return;
  const engine::TextLabel& label = *snapToThis;
  float firstLeft = 0.0f;
  if (label.lineCount() > 0) {
    const int first = label.lines().front().firstCharacter;
    if (first >= 0 && first < label.characterCount()) firstLeft = label.characterInfo(first).bottomLeft.x;
  }
  const Vector3 p = label.transform().position();
  // Half the first character's left offset counts: label at 500, offset -60 gives 500 - 30 - 140 =
  // 330.
  transform().SetPosition({p.x + 0.5f * firstLeft - GAP, p.y, 1.0f});
}

}  // namespace game
