/*
 * Takes payment from queued customers and shows the result as sound, coins and LED text. Entering
 * the zone starts a routine that waits, sweeps and starts itself again, until leaving stops it
 * through cycle_. GetPayment does the sweep and can also run with no collector in the zone. It
 * relies on the gameplay manager for the customer list, the coin template and the tutorial, and
 * the coins it spawns are remembered in droppedCoins_ for CoinsOnFloor.
 */
#include "store/CashierController.h"

#include <algorithm>

#include "character/CharAnimator.h"
#include "store/CharCollector.h"
#include "core/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/resources/Instantiate.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "store/Customer.h"
#include "store/Product.h"
#include "store/TutorialController.h"

namespace game {

namespace {

constexpr float COIN_GROW_TIME = 0.5f;
constexpr float COIN_SPREAD = 0.4f;
constexpr float COIN_LOW = 0.65f;
constexpr float COIN_HIGH = 1.15f;
constexpr float COIN_JUMP_POWER = 2.5f;
constexpr float COIN_JUMP_TIME = 0.65f;
constexpr float LED_TYPE_TIME = 0.3f;
constexpr float LED_BLINK_DELAY = 0.5f;
constexpr float LED_BLINK_TIME = 0.15f;
constexpr int LED_BLINK_LOOPS = 6;
constexpr float LED_WELCOME_DELAY = 1.0f;
constexpr float LED_WELCOME_TIME = 1.5f;

}  // namespace

void CashierController::Start() { LoadManagers(); }

void CashierController::OnTriggerEnter(engine::Collider& other) {
  // While a collector is held, further player colliders are ignored, so two payment cycles cannot
  // run side by side.
  if (!other.gameObject().CompareTag("Player") || activeCollector) return;
  activeCollector = other.gameObject().GetComponent<CharCollector>();
  if (activeCollector) cycle_ = StartRoutine(TryGetPaymentsToActiveCollector());
}

void CashierController::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || !activeCollector) return;
  // The ring is ended through the collector, so this has to come before the reference is reset.
  activeCollector->EndProgress();
  StopRoutine(cycle_);
  cycle_ = {};
  activeCollector.Reset();
}

Routine CashierController::TryGetPaymentsToActiveCollector() {
  // The ring appears only if somebody is waiting to pay, but the delay below runs either way. A
  // customer who arrives during the wait is therefore served at its end without a ring having been
  // shown.
  if (CanGetPayment()) activeCollector->ShowProgress(interactionDelay);
  co_await WaitSeconds{interactionDelay};
  // The collector may have been destroyed during the wait.
  if (!activeCollector) co_return;
  TryGetPaymentsToCollector();
  // Each round is a new routine, and storing its handle lets OnTriggerExit stop the round that is
  // really running.
  if (activeCollector) cycle_ = StartRoutine(TryGetPaymentsToActiveCollector());
}

void CashierController::TryGetPaymentsToCollector() {
  if (activeCollector) GetPayment();
}

bool CashierController::CanGetPayment() const {
  if (!activeCollector || !Need(gameplayManager, "gameplayManager")) return false;
  const auto& customers = gameplayManager->customers;
  return std::any_of(customers.begin(), customers.end(),
                     [](const Ref<Customer>& c) { return c && c->state == CustomerState::WaitAtBuyZone; });
}

void CashierController::GetPayment() {
  if (!Need(gameplayManager, "gameplayManager")) return;
  // The payers are gathered before any of them is handled, so the loop below does not walk the
  // manager's list while customers are being sent out.
  std::vector<Ref<Customer>> waiting;
  for (const auto& c : gameplayManager->customers)
    if (c && c->state == CustomerState::WaitAtBuyZone) waiting.push_back(c);
  if (waiting.empty()) return;

  int total = 0;
  for (const auto& customer : waiting) {
    if (!customer) continue;
    // Coins start at the customer, or at the last product in hand if there is one.
    Vector3 from = customer->transform().position();
    int sum = 0;
    if (customer->collector)
      for (const auto& product : customer->collector->productsInHand) {
        if (!product) continue;
        total += product->price;
        sum += product->price;
        from = product->transform().position();
      }
    customer->hasPaid = true;
    ++gameplayManager->customersServed;
    customer->Exit();
    Wave();
    PlayPaidSounds();
    // Integer division drops the remainder for each customer separately: a sum of 7 gives 3 coins,
    // and a sum of 1 gives none. The LED total still counts the full prices.
    if (sum >= COIN_WORTH) DropCoins(from, sum / COIN_WORTH);
  }
  ShowOnLed(total);
  // The tutorial moves on only when the player is in the zone and money was really taken, so a
  // sweep with the zone empty does not advance it.
  if (activeCollector && activeCollector->isPlayer && total > 0 && gameplayManager->tutorialController)
    gameplayManager->tutorialController->TutorialStep(3);
}

void CashierController::Wave() {
  CharAnimator* waver = nullptr;
  // A hired cashier does the waving; without one the manager's own animator does.
  if (gameplayManager->cashier) waver = gameplayManager->cashier->GetComponentInChildren<CharAnimator>();
  else waver = gameplayManager->animator.Get();
  if (waver) waver->SetAnimation(AnimationType::CashierWave, -1, true, false, false);
}

// Louder the closer the player stands; right at the desk the multiplier runs past 1, and the
// sound source clamps the volume it is given.
void CashierController::PlayPaidSounds() {
  if (!Need(audioManager, "audioManager")) return;
  float volume = 1.0f;
  if (gameplayManager->playerRigidbody) {
    const float distance = Vector3::Distance(gameplayManager->playerRigidbody->position(), transform().position());
    // At 4 units the result is 0.26, at 1 unit 1.01. The small constant keeps a faint sound at
    // long range.
    volume = 1.0f / distance + 0.01f;
  }
  audioManager->PlaySfx("CashierPaid", 1.0f, false, 0.5f, volume);
  audioManager->PlaySfx("CashierBeep", 1.0f, false, 0.5f, volume);
}

void CashierController::DropCoins(Vector3 from, int count) {
  auto tpl = gameplayManager->templates.find(COIN_TEMPLATE);
  if (tpl == gameplayManager->templates.end() || !tpl->second) return;
  // Coins destroyed since the last drop are forgotten here, which keeps the list from growing with
  // every sale.
  std::erase_if(droppedCoins_, [](const Ref<GameObject>& coin) { return !coin; });
  Transform* storeRoot = gameplayManager->world ? &gameplayManager->world->transform() : nullptr;
  const Vector3 drop = dropCoinPos ? dropCoinPos->transform().position() : transform().position();
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  Random& random = GetWorld().random();
  for (int i = 0; i < count; ++i) {
    GameObject* coin = engine::Instantiate(GetWorld(), *tpl->second, storeRoot);
    coin->transform().SetPosition(from);
    // The template's scale has to be read before it is set to zero, since it is the target the
    // coin grows back to.
    const Vector3 scale = coin->transform().localScale();
    coin->transform().SetLocalScale(Vector3::Zero());
    tweens.Scale(coin->transform(), scale, COIN_GROW_TIME);
    const float dx = random.Range(-COIN_SPREAD, COIN_SPREAD);
    const float y = random.Range(COIN_LOW, COIN_HIGH);
    const float dz = random.Range(-COIN_SPREAD, COIN_SPREAD);
    coin->transform().SetEulerAngles({-90.0f, static_cast<float>(random.Range(0, 360)), 0.0f});
    // The callback holds a checked reference because the coin may be destroyed before its jump
    // ends. The tag is set on landing, not at the start of the jump.
    Ref<GameObject> landed = coin;
    tweens.Jump(coin->transform(), {drop.x - dx, y, drop.z - dz}, COIN_JUMP_POWER, 1, COIN_JUMP_TIME).OnComplete([landed] {
      if (landed) landed->SetTag(COIN_TAG);
    });
    droppedCoins_.emplace_back(coin);
  }
}

// Types the total over random digits, blinks three times, then types "WELCOME" again.
void CashierController::ShowOnLed(int total) {
  if (!ledText) return;
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  // A new sale may come while the last one is still being shown. Without this the old blink and
  // its return to the welcome text would run over the new total.
  tweens.KillTarget(*ledText);
  tweens.Type(*ledText, FormatCurrency(total), LED_TYPE_TIME, engine::ScrambleMode::Numerals);
  Ref<engine::TextLabel> led = ledText;
  // An even number of yoyo loops ends at full opacity, where the fade began. The blinking takes 6
  // times 0.15 s after a 0.5 s delay, so it ends at 1.4 s, and the welcome text starts typing a
  // second later.
  tweens.Fade(*ledText, 0.0f, LED_BLINK_TIME)
      .From(1.0f)
      .SetDelay(LED_BLINK_DELAY)
      .SetLoops(LED_BLINK_LOOPS, engine::LoopType::Yoyo)
      .OnComplete([led, &tweens] {
        if (led) tweens.Type(*led, WELCOME_TEXT, LED_WELCOME_TIME).SetDelay(LED_WELCOME_DELAY);
      });
}

std::string CashierController::FormatCurrency(int total) {
  std::string digits = std::to_string(total < 0 ? -total : total);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left, except at the front: 1234567
    // gets one before the 2 and one before the 5. The sign is kept out of the digits so that it
    // cannot upset the grouping, and -1500 becomes "-$1,500.00".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return std::string(total < 0 ? "-" : "") + "$" + grouped + ".00";
}

std::vector<Ref<GameObject>> CashierController::CoinsOnFloor() const {
  std::vector<Ref<GameObject>> coins;
  // Collected coins are told apart by name, not by tag. Coins still in their jump are included, as
  // they join the list when spawned.
  for (const auto& coin : droppedCoins_)
    if (coin && coin->name() != COLLECTED_COIN_NAME) coins.push_back(coin);
  return coins;
}

Vector3 CashierController::ZonePoint() const {
  // The first trigger collider on this object wins. Its centre gives x and z and its lowest point
  // gives the height; with no trigger the desk's own position is used.
  for (auto* collider : gameObject().GetComponents<engine::Collider>())
    if (collider->isTrigger()) {
      const auto bounds = collider->bounds();
      return {bounds.center.x, bounds.min().y, bounds.center.z};
    }
  return transform().position();
}

}  // namespace game
