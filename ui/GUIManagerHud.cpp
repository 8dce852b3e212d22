// The HUD of the UI manager: the coin counter with its flying coins, the pop text line and
// the floating amount.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "core/AudioManager.h"
#include "platform/camera/Camera.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/GUIManager.h"

namespace game {

namespace {

constexpr const char* POP_TEXT_SEQUENCE = "popTextSeq";
// Used both to schedule and to cancel the hide, so the two calls must share this exact name.
constexpr const char* KILL_POP_TEXT = "KillPopText";
constexpr const char* FLOATING_TEXT_COMPLETE = "FloatingTextComplete";
constexpr const char* COIN_SOUND = "CoinCollect";
constexpr float COIN_START_ABOVE_PLAYER = 100.0f;
// Multiplies the icon's own scale, whereas COIN_FLIGHT_SCALE is an absolute scale that replaces
// it.
constexpr float COIN_START_SCALE = 0.1f;
constexpr float COIN_FLIGHT_SCALE = 0.9f;
// Bounds in seconds for one leg of a coin's flight, before division by the speed: at speed 2 a leg
// takes 0.125 to about 0.417 seconds.
constexpr float COIN_MIN_LEG = 0.25f;
constexpr float COIN_MAX_LEG = 0.8333333f;
constexpr float COUNTER_PULSE_SCALE = 1.25f;
constexpr float COUNTER_PULSE_DURATION = 0.25f;
constexpr float POP_INTRO_SCALE = 1.5f;
constexpr float POP_INTRO_DURATION = 0.25f;
constexpr float POP_HOLD_DURATION = 1.5f;
constexpr float POP_OUTRO_SCALE = 0.5f;
constexpr float POP_OUTRO_DURATION = 0.25f;
constexpr float FLOAT_PULSE_SCALE = 1.35f;
constexpr float FLOAT_PULSE_DURATION = 0.25f;
constexpr float FLOAT_OFFSET_X = 50.0f;
constexpr float FLOAT_RISE = 50.0f;
constexpr float FLOAT_OUTRO_DURATION = 0.35f;

// The number a counter label shows; anything unreadable counts as 0.
int ReadNumber(std::string_view text) {
  // Must start at 0 because from_chars leaves it untouched on failure. "12abc" gives 12, while
  // text without leading digits or a number too large for int gives 0.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The floating amount is read without its sign, as it is shown.
int ReadUnsigned(const std::string& text) {
  // from_chars does not accept a leading plus, so "+15" would read as 0 if the sign stayed in.
  std::string digits;
  for (char c : text)
    if (c != '+' && c != '-') digits += c;
  return ReadNumber(digits);
}

}  // namespace

TextLabel* GUIManager::collectibleLabel() const {
  return _collectibleUiText ? _collectibleUiText->GetComponent<TextLabel>() : nullptr;
}

void GUIManager::UpdateCoinText(int amount) {
  // A hidden counter is left as it is, so the text must be set again after the section is shown.
  if (!_collectibleUi || !_collectibleUi->activeSelf()) return;
  TextLabel* label = collectibleLabel();
  if (!label) return;
  // A count still running would write over the new text on its next step, so it is finished first.
  tweens().CompleteTarget(*label);
  label->SetText(std::to_string(amount));
}

Vector3 GUIManager::WorldToCanvas(Vector3 world) const {
  auto* camera = _mainCamera ? _mainCamera->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return Vector3::Zero();
  Vector3 screen = camera->WorldToScreenPoint(world);
  Vector2 canvas = GetWorld().GetService<engine::UiSystem>().ScreenToCanvas({screen.x, screen.y});
  // The canvas is flat: the camera's depth means nothing on it.
  return {canvas.x, canvas.y, 0.0f};
}

Vector3 GUIManager::PlayerCanvasPoint() const {
  return WorldToCanvas(_playerTransform ? _playerTransform->transform().position() : Vector3::Zero());
}

void GUIManager::AddCollectibleToUI(int amountToAdd, float iconSpreadFactor, float animSpeedMultiplier,
                                    bool /*textActive: the counter always shows*/, bool centerPlayer,
                                    Vector3 fromPosition, int floatingIconAmount, bool skipFirstStep) {
  TextLabel* label = collectibleLabel();
  if (label && label->text().empty()) label->SetText("0");
  // Overrides whatever position the caller gave.
  if (centerPlayer) fromPosition = PlayerCanvasPoint();
  // One sound for the whole launch; further ones come on arrival when several coins fly.
  if (floatingIconAmount > 0 && Need(audioManager, "audioManager")) audioManager->PlaySfx(COIN_SOUND);

  if (label) {
    // Finishing the earlier count first makes the label hold its full total before it is read. If
    // it was counting from 10 to 15 and 3 more arrive, the new count runs from 15 to 18, not from
    // a number in between.
    tweens().CompleteTarget(*label);
    const int shown = ReadNumber(label->text());
    // Serves as both delay and duration: 1.25 / 2 / 1 is 0.625 seconds, and speed 2 halves it. The
    // speed must not be zero, since it divides here and in the coin flight.
    const float step = AddCollectibleAnimDuration / 2.0f / animSpeedMultiplier;
    // The balance saturates at the top of int; so does the number counting up to it.
    const int target = static_cast<int>(std::clamp<long long>(static_cast<long long>(shown) + amountToAdd, INT_MIN, INT_MAX));
    tweens().Counter(*label, shown, target, step, false).SetDelay(step);
  }

  // Added once, before the loop, so all coins start from the same raised point. It also applies to
  // a position the caller supplied.
  fromPosition.y += COIN_START_ABOVE_PLAYER;
  for (int i = 0; i < floatingIconAmount; ++i)
    LaunchFlyingCoin(fromPosition, iconSpreadFactor, animSpeedMultiplier, floatingIconAmount, skipFirstStep);
}

GameObject* GUIManager::CopyCollectibleIcon() {
  GameObject* icon = _collectibleUiIcon.Get();
  if (!icon) return nullptr;
  // Parented to the manager's own transform, not to the counter section.
  GameObject* copy = GetWorld().CreateObject(icon->name(), &transform());
  copy->transform().SetLocalRotation(icon->transform().localRotation());
  copy->transform().SetLocalScale(icon->transform().localScale());
  auto* rect = copy->AddComponent<engine::RectTransform>();
  if (auto* source = icon->GetComponent<engine::RectTransform>()) {
    rect->SetAnchors(source->anchorMin(), source->anchorMax());
    rect->SetPivot(source->pivot());
    rect->SetSize(source->size());
  }
  if (auto* source = icon->GetComponent<engine::Image>()) {
    auto* image = copy->AddComponent<engine::Image>();
    image->sprite = source->sprite;
    image->material = source->material;
    image->type = source->type;
    image->preserveAspect = source->preserveAspect;
    image->SetColor(source->color());
    // Keeps a passing coin from catching touches meant for buttons beneath it.
    image->raycastTarget = false;
  }
  return copy;
}

void GUIManager::LaunchFlyingCoin(Vector3 fromPosition, float iconSpreadFactor, float animSpeedMultiplier,
                                  int floatingIconAmount, bool skipFirstStep) {
  GameObject* coin = CopyCollectibleIcon();
  if (!coin) return;
  // The icon is known to exist here, because CopyCollectibleIcon returned null without it. The
  // target is fixed at launch, so a counter that moves later is not followed.
  const Vector3 target = _collectibleUiIcon->transform().position();
  Transform& t = coin->transform();
  t.SetPosition(fromPosition);
  t.SetLocalScale(t.localScale() * COIN_START_SCALE);

  engine::Random& random = GetWorld().random();
  // With a spread of 0 the coins share one first stop, and only their random leg times set them
  // apart.
  const float dx = random.Range(-iconSpreadFactor, iconSpreadFactor);
  const float dy = random.Range(-iconSpreadFactor, iconSpreadFactor);
  const float leg = random.Range(COIN_MIN_LEG, COIN_MAX_LEG) / animSpeedMultiplier;
  const Vector3 firstStop{fromPosition.x + dx, fromPosition.y + dy, fromPosition.z};

  // The short form places the coin at its first stop at flight size and sends it home at once. The
  // long form grows it on the way there, pauses for a tenth of a leg and then flies home: a leg of
  // 0.5 takes 0.5 + 0.05 + 0.5 = 1.05 seconds.
  if (skipFirstStep) {
    t.SetLocalScale(Vector3::One() * COIN_FLIGHT_SCALE);
    t.SetPosition(firstStop);
    FlyCoinHome(*coin, target, leg, 0.0f, floatingIconAmount);
    return;
  }
  auto& tw = tweens();
  tw.Scale(t, COIN_FLIGHT_SCALE, leg).SetEase(engine::Ease::Linear);
  Ref<GUIManager> self(this);
  Ref<GameObject> coinRef(coin);
  tw.Move(t, firstStop, leg).SetEase(engine::Ease::Linear).OnComplete([self, coinRef, target, leg, floatingIconAmount] {
    // Either the manager or the coin may be gone by the end of the first leg.
    if (self && coinRef) self->FlyCoinHome(*coinRef, target, leg, leg / 10.0f, floatingIconAmount);
  });
}

void GUIManager::FlyCoinHome(GameObject& coin, Vector3 target, float duration, float delay, int floatingIconAmount) {
  Ref<GUIManager> self(this);
  Ref<GameObject> coinRef(&coin);
  tweens()
      .Move(coin.transform(), target, duration)
      .SetEase(engine::Ease::Linear)
      .SetDelay(delay)
      .OnComplete([self, coinRef, floatingIconAmount] {
        if (!self) return;
        // A single coin arrives silently, as its launch has already played the sound.
        if (floatingIconAmount > 1 && self->Need(self->audioManager, "audioManager")) self->audioManager->PlaySfx(COIN_SOUND);
        self->CollectibleUpdatedAnim();
        // Each coin destroys itself on arrival, so the copies do not pile up under the manager.
        if (coinRef) self->GetWorld().Destroy(coinRef.Get());
      });
}

void GUIManager::CollectibleUpdatedAnim() {
  auto& tw = tweens();
  for (const Ref<GameObject>& part : {_collectibleUiBg, _collectibleUiIcon}) {
    if (!part) continue;
    Transform& t = part->transform();
    // From() starts at the enlarged scale and settles at the scale the part has now. Coins landing
    // close together would catch it still enlarged and leave it that way, so the running pulse is
    // completed first.
    tw.CompleteTarget(t);
    tw.Scale(t, COUNTER_PULSE_SCALE, COUNTER_PULSE_DURATION).From();
  }
}

engine::Sequence GUIManager::PopTextIntro() {
  auto& tw = tweens();
  Transform& t = popupText->transform();
  engine::Sequence intro = tw.Sequence();
  intro.Append(tw.Scale(t, 1.0f, POP_INTRO_DURATION)
                   .SetEase(engine::Ease::InOutSine)
                   .From(Vector3::One() * POP_INTRO_SCALE));
  // Join runs the fade alongside the scale, so the intro takes 0.25 seconds and not 0.5.
  intro.Join(tw.Fade(*popupText, 1.0f, POP_INTRO_DURATION).SetEase(engine::Ease::InOutSine).From(0.0f));
  return intro;
}

void GUIManager::PopText(std::optional<std::string> popText, bool repeatAnim, const std::string& textColor) {
  // Only a missing text is replaced; an empty string passed by the caller is shown as it is.
  if (!popText) {
    const int count = static_cast<int>(SuccessTexts.size());
    popText = count > 0 ? SuccessTexts[GetWorld().random().Range(0, count)] : std::string();
  }
  if (!popupText) return;
  // Starts as the current colour, which stays in place when the colour text cannot be parsed.
  Color colour = popupText->color();
  if (Color::TryParseHtml(textColor, colour)) popupText->SetColor(colour);
  popupText->SetText(*popText);

  Ref<GUIManager> self(this);
  if (repeatAnim) {
    // Dropping the earlier run by its id also drops its pending hide, which would otherwise cut
    // the new message short.
    tweens().KillId(POP_TEXT_SEQUENCE);
    // Fading from 1 to 1 changes nothing and only holds the line for 1.5 seconds, so the hide
    // begins 1.75 seconds after the call.
    PopTextIntro()
        .Append(tweens().Fade(*popupText, 1.0f, POP_HOLD_DURATION))
        .SetId(POP_TEXT_SEQUENCE)
        .OnComplete([self] {
          if (self) self->HidePopText();
        });
    return;
  }
  if (!_popTextOnGoing) {
    // A fresh message takes over from the fade-out of the last one.
    tweens().KillTarget(popupText->gameObject());
    PopTextIntro();
    _popTextOnGoing = true;
  }
  // Each call pushes the hide back, leaving one pending. A second message 1.5 seconds after the
  // first hides the line at 3.5 seconds, not at 2.
  CancelInvoke(KILL_POP_TEXT);
  Invoke(KILL_POP_TEXT, _popTextDuration, [self] {
    if (self) self->KillPopText();
  });
}

void GUIManager::HidePopText() {
  if (!popupText) return;
  tweens().Fade(*popupText, 0.0f, POP_OUTRO_DURATION);
  tweens().Scale(popupText->transform(), POP_OUTRO_SCALE, POP_OUTRO_DURATION);
}

void GUIManager::KillPopText() {
  HidePopText();
  // Cleared when the fade-out starts, not when it ends, so a message arriving during those 0.25
  // seconds plays its intro again.
  _popTextOnGoing = false;
}

void GUIManager::AddFloatingText(float amountToAdd, float textAnimDuration, Vector3 textStartPos) {
  GameObject* holder = FindInSection(_collectibleUi, "CollectedAmountText");
  TextLabel* label = holder ? holder->GetComponent<TextLabel>() : nullptr;
  if (!label) return;
  auto& tw = tweens();
  Ref<GUIManager> self(this);
  // Restarts the stay, so a run of amounts remains on screen until 1.75 seconds after the last
  // one.
  CancelInvoke(FLOATING_TEXT_COMPLETE);
  Invoke(FLOATING_TEXT_COMPLETE, FloatingTextStay, [self] {
    if (self) self->FloatingTextComplete();
  });
  // Ends a pulse still running before the next begins, so the enlarged scale is not taken as the
  // resting one.
  tw.CompleteTarget(*holder);
  tw.Scale(holder->transform(), FLOAT_PULSE_SCALE, FLOAT_PULSE_DURATION).From();

  // Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  const int amount = static_cast<int>(std::lround(amountToAdd));
  int value = amount;
  if (_floatingTextOnGoing) {
    // The label itself stores the running sum: with "+15" showing, 4 more gives 19 and the text
    // "+19".
    value = ReadUnsigned(label->text()) + amount;
  } else {
    // Placed only for the first amount, 50 units to the right of the start point. This also undoes
    // the rise left over from the last showing, since both moves are relative.
    holder->transform().SetPosition(WorldToCanvas(textStartPos) + Vector3{FLOAT_OFFSET_X, 0, 0});
    tw.Sequence()
        .SetId("FloatIntro")
        .Append(tw.MoveY(holder->transform(), FLOAT_RISE, textAnimDuration).SetRelative())
        .Join(tw.Fade(*label, 1.0f, textAnimDuration));
    _floatingTextOnGoing = true;
  }
  // A sign prepended in place: g++ 12 at -O3 misreads "+" + std::string as an overlapping copy.
  std::string text = std::to_string(value);
  // A negative number already carries its minus from to_string; zero is shown as "+0".
  if (value >= 0) text.insert(text.begin(), '+');
  label->SetText(text);
}

void GUIManager::FloatingTextComplete() {
  GameObject* holder = FindInSection(_collectibleUi, "CollectedAmountText");
  TextLabel* label = holder ? holder->GetComponent<TextLabel>() : nullptr;
  if (!label) return;
  auto& tw = tweens();
  Ref<GUIManager> self(this);
  tw.Sequence()
      .SetId("FloatOutro")
      .Append(tw.Fade(*label, 0.0f, FLOAT_OUTRO_DURATION))
      .Join(tw.MoveY(holder->transform(), FLOAT_RISE, FLOAT_OUTRO_DURATION).SetRelative())
      .OnComplete([self] {
        // Until the 0.35-second fade completes, a new amount still counts as part of the current
        // showing.
        if (self) self->_floatingTextOnGoing = false;
      });
}

}  // namespace game
