/*
 * Keeps a crate's stock and hands it out one product at a time. FillWith makes products and
 * AddProduct hangs them on the crate, but neither place nor visibility is settled until
 * UpdateStackPosition runs over the list. A collector entering the trigger starts a routine that
 * waits one charge period, tries a hand-out and starts its own successor. The routine now running
 * for a collector is kept in cycleByCollector, which is how the exit handler finds and stops it.
 */
#include "store/StorageController.h"

#include <algorithm>
#include <string>

#include "store/CharCollector.h"
#include "core/AnimationManager.h"
#include "gameplay/GameplayManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Instantiate.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "store/Product.h"
#include "store/ShelfController.h"
#include "store/TutorialController.h"

namespace game {

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Gives null both for a null object and for one without a parent, so callers need just one check.
GameObject* ParentObject(GameObject* object) {
  Transform* parent = object ? object->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

// The world load activates and fills storages right after the level is built, before their
// first frame: what those calls need is found at creation already.
void StorageController::Awake() {
  LoadManagers();
  FindParts();
}

void StorageController::Start() {
  LoadManagers();
  // A type without an entry in productIcons leaves the icon with the sprite it already has.
  if (storageIcon && Need(gameplayManager, "gameplayManager")) {
    auto icon = gameplayManager->productIcons.find(ProductTypeName(storageType));
    if (icon != gameplayManager->productIcons.end()) storageIcon->SetSprite(icon->second);
  }
  FindParts();
  SetActive(counterObject, false);
}

void StorageController::FindParts() {
  // Both objects are derived from the text and the icon. With either of those unset the matching
  // object stays null, and the code that shows or hides it skips it.
  counterObject = countText ? ParentObject(&countText->gameObject()) : nullptr;
  storageSign = storageIcon ? &storageIcon->gameObject() : nullptr;
}

// The zone marker is hidden here and shown again by AddProduct. Activate before filling: the other
// way round a stocked crate would stay without its marker until the next product is added.
void StorageController::ActivateStorage(bool /*isComingFromSave: restoring and buying look the same*/) {
  isActivated = true;
  if (GameObject* board = ParentObject(storageSign.Get())) board->SetActive(true);
  SetActive(interactZone, false);
}

void StorageController::DeactivateStorage() {
  if (GameObject* board = ParentObject(storageSign.Get())) board->SetActive(false);
}

void StorageController::AddProduct(Product& addedProduct) {
  // At 30 products a further one is destroyed instead of being left in the world without an owner.
  if (products.size() >= MAX_CAPACITY) {
    GetWorld().Destroy(&addedProduct.gameObject());
    return;
  }
  addedProduct.transform().SetPosition(transform().position());
  addedProduct.transform().SetParent(&transform(), true);
  products.emplace_back(&addedProduct);
  SetActive(interactZone, true);
}

// Brings list and scene back in line after a change: entries that died or now belong to a shelf
// drop out, the first one left goes on display and the others go below the floor at y -5. It must
// follow each change of the list, since the display depends on who is at index 0.
void StorageController::UpdateStackPosition() {
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  for (size_t i = 0; i < products.size();) {
    Product* product = products[i].Get();
    if (!product || product->ownerShelf) {
      // The index stays put after an erase because the next entry slides into it: in [A, dead, C]
      // removing index 1 puts C at 1, and advancing would skip it.
      products.erase(products.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The bob and spin of a displayed product loop without end, so they are stopped before it is
    // placed again.
    tweens.KillTarget(product->transform());
    if (i == 0) ShowTop(*product);
    else product->transform().SetLocalPosition(HIDDEN_POINT);
    ++i;
  }
}

// The top product rises to the display point, then bobs and spins there until handed out.
void StorageController::ShowTop(Product& top) {
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  // The product may be destroyed during the 0.3 s rise, so the callback holds a Ref and checks it.
  Ref<Product> shown = &top;
  tweens.LocalMove(top.transform(), DISPLAY_POINT, 0.3f).OnComplete([shown, &tweens] {
    if (!shown) return;
    Transform& t = shown->transform();
    // The bob starts once the rise is done, so two moves don't compete for the same transform. It
    // swings between heights 1.2 and 1.3, 2 s each way, while one full turn takes 4 s.
    tweens.LocalMove(t, DISPLAY_TOP, 2.0f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
    tweens.LocalRotate(t, {0, 360, 0}, 4.0f, engine::RotateMode::FastBeyond360)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetEase(engine::Ease::Linear);
  });
}

// Adds up to `count` products, limited by the room left: with 25 held, a count of 40 makes 5 and a
// count of -3 makes none. An instance without a Product component is destroyed and not replaced,
// so fewer may arrive. The restack at the end runs even when nothing was made.
void StorageController::FillWith(int count) {
  if (!gameplayManager) LoadManagers();
  TemplateRef tpl = gameplayManager ? gameplayManager->GetTemplateByType(storageType) : nullptr;
  if (tpl) {
    Transform* storeRoot = gameplayManager->world ? &gameplayManager->world->transform() : nullptr;
    // A stored count is outside input: nothing beyond what the crate holds is ever made.
    const int room = std::clamp(count, 0, MAX_CAPACITY - Count());
    for (int i = 0; i < room; ++i) {
      GameObject* made = engine::Instantiate(GetWorld(), *tpl, Vector3::Zero(), Quaternion::Identity(), storeRoot);
      Product* product = made->GetComponent<Product>();
      if (!product) {
        GetWorld().Destroy(made);
        continue;
      }
      product->isOnPlatform = false;
      product->UpdateSizeBy(PRODUCT_SCALE);
      AddProduct(*product);
    }
  }
  UpdateStackPosition();
}

// True when there is stock and the hand has room, with the limit taken by role. At a capacity of 5
// with 5 in hand the room is 0 and the answer is false, however full the crate is.
bool StorageController::CanGetProduct(const CharCollector& collector) const {
  if (!Need(gameplayManager, "gameplayManager")) return false;
  const int capacity = collector.isPlayer ? gameplayManager->playerStackCapacity() : gameplayManager->workerStackCapacity();
  const int room = capacity - static_cast<int>(collector.productsInHand.size());
  return std::min(Count(), room) > 0 && Count() > 0;
}

CharCollector* StorageController::CollectorOf(engine::Collider& other) {
  GameObject& object = other.gameObject();
  if (!object.CompareTag("Player") && !object.CompareTag("Worker")) return nullptr;
  return object.GetComponent<CharCollector>();
}

void StorageController::OnTriggerEnter(engine::Collider& other) {
  CharCollector* collector = CollectorOf(other);
  // One routine per collector: a second enter while the first is still listed would otherwise
  // double the pace of hand-outs.
  if (!collector || cycleByCollector.Has(collector)) return;
  cycleByCollector.Set(collector, StartRoutine(TryGiveProductToActiveCollector(collector)));
}

void StorageController::OnTriggerExit(engine::Collider& other) {
  CharCollector* collector = CollectorOf(other);
  if (!collector || !cycleByCollector.Has(collector)) return;
  collector->EndProgress();
  // The handle is fetched before the entry is removed, and the removal lets the next enter start
  // afresh.
  StopRoutine(cycleByCollector.Get(collector));
  cycleByCollector.Remove(collector);
}

Routine StorageController::TryGiveProductToActiveCollector(Ref<CharCollector> activeCollector) {
  if (!Need(gameplayManager, "gameplayManager")) co_return;
  // The progress shows only if a hand-out is possible now, but the wait runs either way. Someone
  // standing at an empty crate is therefore served in a later round once it is stocked.
  if (activeCollector && CanGetProduct(*activeCollector)) activeCollector->ShowProgress(gameplayManager->chargeDuration());
  co_await WaitSeconds{gameplayManager ? gameplayManager->chargeDuration() : 0.0f};
  if (!activeCollector) co_return;
  TryGiveProductToCollector(activeCollector);
  // Each round is a new routine, and storing its handle over the old one lets the exit stop the
  // round in progress. The charge duration is asked for again each time.
  if (cycleByCollector.Has(activeCollector.Get()))
    cycleByCollector.Set(activeCollector.Get(), StartRoutine(TryGiveProductToActiveCollector(activeCollector)));
}

void StorageController::TryGiveProductToCollector(Ref<CharCollector> activeCollector) {
  // Checked again after the wait, as another collector may have taken the last product meanwhile.
  if (!activeCollector || !CanGetProduct(*activeCollector)) return;
  Product* top = products.front().Get();
  if (!top) {
    UpdateStackPosition();
    return;
  }
  // A refused product stays at index 0. An accepted one is erased before the restack, which then
  // displays the next product and leaves the tweens of the one handed over alone.
  if (!activeCollector->CollectOnIdle(*top)) return;
  products.erase(products.begin());
  UpdateStackPosition();
  PopCounter();
  if (products.empty()) SetActive(interactZone, false);
  if (activeCollector->isPlayer && gameplayManager && gameplayManager->tutorialController)
    gameplayManager->tutorialController->TutorialStep(1);
}

// The counter shows the remaining stock and hides 1.5 s after the last hand-out.
void StorageController::PopCounter() {
  // Called after the erase, so the first hand-out from a full crate reads "29/30".
  SetActive(counterObject, true);
  if (countText) countText->SetText(std::to_string(Count()) + "/" + std::to_string(MAX_CAPACITY));
  if (!counterObject) return;
  GetWorld().GetService<engine::TweenService>()
      .Scale(counterObject->transform(), 0.6f, 0.3f)
      .From(Vector3{0.9f, 0.9f, 0.9f})
      .SetEase(engine::Ease::OutBounce);
  if (!Need(animManager, "animManager")) return;
  Ref<GameObject> counter = counterObject;
  animManager->CallAfter(
      [counter] {
        if (counter) counter->SetActive(false);
      },
      COUNTER_SHOW_TIME, CounterTag());
}

}  // namespace game
