/*
 * Animates a purchase price board through the tween service and keeps no state of its own. The
 * affordability verdict passes straight through as the result, so the caller can decide on it
 * whether to start the purchase. Board and label are each optional.
 */
#include "store/PriceBoardFeedback.h"

#include <string>

#include "persistence/SaveRecords.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"

namespace game::PriceBoardFeedback {

bool ShowEntered(engine::TweenService& tweens, GameObject* board, engine::TextLabel* priceText,
                 engine::Color restColor, int price, float duration, bool affordable) {
  if (!affordable) {
    if (board) tweens.ShakeRotation(board->transform(), 0.1f, 15.0f, 10, 15.0f, true);
    if (priceText) tweens.Tint(*priceText, restColor, 0.5f).From(engine::Color::Red()).SetEase(engine::Ease::InOutSine);
    return false;
  }
  if (board) tweens.Scale(board->transform(), PRESSED_SCALE, 0.35f).SetEase(engine::Ease::InOutSine);
  if (priceText) {
    // The countdown starts from the figure on the label, so a label reading 40 counts 40 to 0;
    // text that does not parse falls back to the price.
    const int shown = SaveFormat::ParseCount(priceText->text()).value_or(price);
    tweens.Counter(*priceText, shown, 0, duration, false);
  }
  return true;
}

void ShowAtRest(engine::TweenService& tweens, GameObject* board, engine::TextLabel* priceText, int price) {
  if (board) tweens.Scale(board->transform(), REST_SCALE, 0.4f);
  if (priceText) {
    // A countdown still running would overwrite the restored price, so it is ended first.
    tweens.KillTarget(*priceText);
    priceText->SetText(std::to_string(price));
  }
}

}  // namespace game::PriceBoardFeedback
