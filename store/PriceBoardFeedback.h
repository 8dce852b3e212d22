#pragma once

#include "core/GameTypes.h"
#include "platform/math/Color.h"

namespace engine {
class TextLabel;
class TweenService;
}  // namespace engine

namespace game {

// What the price board of a purchase the player stands on (a shelf's, a region's) shows: a
// shake and a red flush when the coins fall short, a press and the price counting down while
// the purchase runs, and the full price on a board at rest once the player leaves.
namespace PriceBoardFeedback {

constexpr float PRESSED_SCALE = 0.75f;
constexpr float REST_SCALE = 0.6f;

// The player stepped on: the purchase runs for `duration` when `affordable`, which is returned.
bool ShowEntered(engine::TweenService& tweens, GameObject* board, engine::TextLabel* priceText,
                 engine::Color restColor, int price, float duration, bool affordable);
void ShowAtRest(engine::TweenService& tweens, GameObject* board, engine::TextLabel* priceText, int price);

}  // namespace PriceBoardFeedback

}  // namespace game
