/*
 * Drives a shopper through a state machine stepped once a frame, from the entrance line to the
 * exit. At start it gets a random body and a wish list of product types. In the line each wish is
 * turned into a reserved product, marked by willBeTaken, and the reservations then steer it from
 * shelf to shelf. ProductTaken shortens that list, and once it is empty the customer heads for the
 * cash desk. Each state is decided first and acted on afterwards, and timers remove a customer
 * that takes too long. Reservations still open are given back on destruction.
 */
#include "store/Customer.h"

#include <algorithm>
#include <string>

#include "character/CharAnimator.h"
#include "store/CharCollector.h"
#include "core/AnimationManager.h"
#include "gameplay/GameplayManager.h"
#include "core/MathUtil.h"
#include "core/TransformExtensions.h"
#include "store/WorldManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Instantiate.h"
#include "platform/tween/TweenService.h"
#include "store/CashierController.h"
#include "store/Product.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"

namespace game {

namespace {

bool Contains(const std::vector<ProductType>& types, ProductType type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// The customer plays one of several walks and idles; those registered with a random pick.
void Animate(CharAnimator* animator, AnimationType type, bool isRandomized = false) {
  if (animator) animator->SetAnimation(type, -1, true, false, isRandomized);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void Customer::ChildStart() {
  SetupCustomer();
  WantNewProduct();
  StopAgent();
  // No shelf was open when it came in: there is nothing to look for, so it does not join the
  // line with an empty wish; it walks out again.
  if (wantedProductTypes.empty()) {
    HideThinkingBubble();
    Exit();
  }
}

// The body is created first because the bubble icon and the animation controller are both looked
// up in it. If no template is registered under the key, the customer goes on without a separate
// body.
void Customer::SetupCustomer() {
  engine::World& w = GetWorld();
  Random& random = w.random();
  float v = random.Value();
  sex = v > 0.5f ? CustomerSex::Male : CustomerSex::Female;
  // Sex and variant form the template key: a value of 0.7 with variant 3 gives "M_3", and exactly
  // 0.5 counts as female.
  std::string key = (sex == CustomerSex::Male ? "M_" : "F_") + std::to_string(random.Range(1, BODY_VARIANTS + 1));

  GameObject* model = nullptr;
  if (Need(gameplayManager, "gameplayManager")) {
    auto it = gameplayManager->templates.find(key);
    if (it != gameplayManager->templates.end() && it->second) {
      const engine::Template& body = *it->second;
      Quaternion rotation = body.nodes().empty() ? Quaternion::Identity() : body.nodes().front().rotation;
      model = engine::Instantiate(w, body, transform().position(), rotation, &transform());
    }
  }
  // The bubble belongs to the body or, failing that, to the customer's own template.
  GameObject* icon = model ? TransformExtensions::FindObjectWithName(model->transform(), "ProductIcon") : nullptr;
  if (!icon) icon = TransformExtensions::FindObjectWithName(transform(), "ProductIcon");
  if (icon) thinkingIcon = icon->GetComponent<engine::SpriteRenderer>();

  // The body is already a child at this point, so it takes on the size variation together with the
  // customer. The small shift in x and z keeps customers from standing exactly on one another's
  // spot.
  float s = random.Range(0.975f, 1.025f);
  transform().SetLocalScale({s, s, s});
  float dx = random.Range(-0.15f, 0.15f);
  float dz = random.Range(-0.15f, 0.15f);
  transform().Translate({dx, 0, dz});

  // A template may already carry them; a customer never has two. An animator made before the
  // body looks for the body's controller again.
  CharAnimator* anim = GetComponent<CharAnimator>();
  if (anim)
    anim->FindAnimator();
  else
    anim = gameObject().AddComponent<CharAnimator>();
  animator = anim;
  CharCollector* hand = GetComponent<CharCollector>();
  collector = hand ? hand : gameObject().AddComponent<CharCollector>();
  Animate(animator.Get(), AnimationType::CustomerIdle, true);
}

// Fills the wish list from open shelves only. The count drawn here is an upper limit: shelves of a
// type already wished for are skipped, so a wish for three may end with one or two types. With no
// open shelf the list stays empty, which ChildStart checks for.
void Customer::WantNewProduct() {
  std::vector<ShelfController*> open;
  if (Need(worldManager, "worldManager"))
    for (const auto& shelf : worldManager->shelves)
      if (shelf && shelf->isActivated) open.push_back(shelf.Get());

  // Counts active storages whose type also has an open shelf; two storages of the same type count
  // twice.
  int sellable = 0;
  if (Need(worldManager, "worldManager"))
    for (const auto& storage : worldManager->storages) {
      if (!storage || !storage->isActivated) continue;
      ProductType type = storage->storageType;
      if (std::any_of(open.begin(), open.end(), [type](ShelfController* s) { return s->shelfType == type; }))
        ++sellable;
    }

  // One draw decides the size of the wish. With three sellable storages, r = 0.05 gives 3, r = 0.1
  // gives 2 and r = 0.5 gives 1; with two storages, r = 0.1 still gives 1.
  float r = GetWorld().random().Value();
  MathUtil::Shuffle(open, GetWorld().random());
  size_t count = 1;
  if (sellable >= 2 && r < 0.06f)
    count = 3;
  else if (sellable > 2 && r < 0.2f)
    count = 2;

  for (ShelfController* shelf : open) {
    if (wantedProductTypes.size() >= count) break;
    if (!Contains(wantedProductTypes, shelf->shelfType)) wantedProductTypes.push_back(shelf->shelfType);
  }
  if (!wantedProductTypes.empty()) UpdateThinkingIconTo(wantedProductTypes.front());
}

void Customer::UpdateThinkingIconTo(ProductType type) {
  if (thinkingIcon && Need(gameplayManager, "gameplayManager")) {
    auto it = gameplayManager->productIcons.find(ProductTypeName(type));
    if (it != gameplayManager->productIcons.end()) thinkingIcon->SetSprite(it->second);
  }
  // Recorded even when no icon was found, so that DecideInQueue does not ask for the same change
  // again on the next frame.
  curThinkingItem = type;
}

// ---------------------------------------------------------------------------------------------
// Every frame

void Customer::ChildUpdate() {
  DecideState();
  KillIfNecessary();
}

// The decide methods for the line and for the walk to the desk return the next state, while
// DecideInShop writes the state itself, which is why d still holds Shop after it.
void Customer::DecideState() {
  CustomerState d = state;
  switch (state) {
    case CustomerState::Queue: d = DecideInQueue(); break;
    case CustomerState::Shop: DecideInShop(); break;
    case CustomerState::GoBuyZone: d = DecideGoingToBuyZone(); break;
    case CustomerState::WaitAtBuyZone: break;
    case CustomerState::Exit: return;
  }
  // The decision itself may have sent the customer out.
  if (state == CustomerState::Exit) return;
  // Against the state of one step back, not the current one: a transition is acted on twice
  // (now and on the next frame, when oldState catches up), and the direct write of GoBuyZone
  // in Shop is acted on in the next frame.
  if (d == oldState) return;
  // Going from Queue to Shop, the first frame leaves oldState at Queue and state at Shop. The
  // second sets both to Shop and acts again, and the third finds them equal and stops above.
  oldState = state;
  state = d;
  ActState();
  StateChanged();
}

// Runs each frame while the customer is in line. Reservations made in earlier frames are kept, so
// a customer wanting two types may hold one product while it waits for the other. It moves on only
// when no wished type is left.
CustomerState Customer::DecideInQueue() {
  if (Need(worldManager, "worldManager")) {
    auto& shelves = worldManager->shelves;
    // Shuffles the manager's own list in place, so the order of the shelves changes for everyone
    // who reads it.
    MathUtil::Shuffle(shelves, GetWorld().random());
    for (const auto& ref : shelves) {
      ShelfController* shelf = ref.Get();
      if (!shelf || !shelf->isActivated || !Contains(wantedProductTypes, shelf->shelfType)) continue;
      if (shelf->GetSuitableProducts().empty()) continue;
      auto free = std::find_if(shelf->products.begin(), shelf->products.end(),
                               [](const Ref<Product>& p) { return p && !p->willBeTaken; });
      if (free == shelf->products.end()) continue;
      (*free)->willBeTaken = true;
      wantedProducts.push_back(*free);
      // Dropping the type at once keeps a second shelf of the same type from adding another
      // reservation in this pass.
      std::erase(wantedProductTypes, shelf->shelfType);
    }
  }
  if (wantedProductTypes.empty()) {
    // Reserved products vanish only with the store itself.
    std::erase_if(wantedProducts, [](const Ref<Product>& p) { return !p; });
    if (wantedProducts.empty()) {
      Exit();
      return CustomerState::Exit;
    }
    // The target must be set before DecideState acts on Shop, since that action sets the agent
    // walking.
    NextShelfPoint(nextPoint);
    return CustomerState::Shop;
  }
  if (wantedProductTypes.front() != curThinkingItem) UpdateThinkingIconTo(wantedProductTypes.front());
  return CustomerState::Queue;
}

// Does nothing while reserved products remain, apart from dropping destroyed ones and aiming at
// the next shelf. With the list empty it looks for a place at the cash desk.
void Customer::DecideInShop() {
  if (std::erase_if(wantedProducts, [](const Ref<Product>& p) { return !p; }) > 0) NextShelfPoint(nextPoint);
  if (!wantedProducts.empty() || !Need(gameplayManager, "gameplayManager")) return;
  int queued = 0;
  // This customer is still in Shop and so does not count itself.
  for (const auto& c : gameplayManager->customers)
    if (c && (c->state == CustomerState::GoBuyZone || c->state == CustomerState::WaitAtBuyZone)) ++queued;
  if (queued < MAX_CASH_DESK_QUEUE || gameplayManager->cashier) {
    Vector3 desk = gameplayManager->cashierPoint();
    // Spots are one unit apart along z. With the desk point at z = 10, an empty queue gives 11,
    // one customer ahead gives 10 and three ahead give 8.
    nextPoint = {desk.x, desk.y, desk.z - static_cast<float>(queued - 1)};
    state = CustomerState::GoBuyZone;
  } else {
    // The state stays Shop, so the question is asked again next frame until the queue shortens or
    // a cashier is hired.
    StopAgent();
  }
}

CustomerState Customer::DecideGoingToBuyZone() {
  if (Vector3::Distance(transform().position(), nextPoint) >= QUEUE_SPOT_RADIUS) return CustomerState::GoBuyZone;
  // The agent is stopped before the tweens start, so that it does not pull against the move that
  // covers the last stretch to the spot.
  StopAgent();
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  if (Need(worldManager, "worldManager") && worldManager->cashierController) {
    // Faces the desk standing upright: the desk point is taken at the customer's own height.
    Vector3 desk = worldManager->cashierController->transform().position();
    desk.y = transform().position().y;
    tweens.LookAt(transform(), desk, 0.3f);
  }
  tweens.Move(transform(), nextPoint, 0.3f);
  return CustomerState::WaitAtBuyZone;
}

void Customer::KillIfNecessary() {
  if (state != CustomerState::Exit || !Need(gameplayManager, "gameplayManager")) return;
  Vector3 flat = transform().position();
  // The customer's height is dropped before measuring, so a raised pivot does not keep it from
  // reaching the exit radius.
  flat.y = 0;
  if (Vector3::Distance(gameplayManager->customerExitPoint(), flat) < EXIT_RADIUS) Leave();
}

// ---------------------------------------------------------------------------------------------
// Acting on a state

void Customer::ActState() {
  switch (state) {
    case CustomerState::Queue: StopAgent(); break;
    case CustomerState::Shop: {
      if (!wantedProducts.empty() && wantedProducts.front()) UpdateThinkingIconTo(wantedProducts.front()->productType);
      ResumeAgent();
      // Full hands decide before sex does: the male and female walks are used only while nothing
      // is carried.
      bool carrying = collector && !collector->productsInHand.empty();
      AnimationType walk = sex == CustomerSex::Female ? AnimationType::CustomerWalkF : AnimationType::CustomerWalkM;
      Animate(animator.Get(), carrying ? AnimationType::CustomerWalkCarrying : walk);
      break;
    }
    case CustomerState::GoBuyZone:
      if (thinkingIcon) {
        // The icon's parent, if it has one, is the whole bubble and shrinks as one piece. The
        // callback checks its reference because the customer may be removed within the half
        // second.
        Ref<GameObject> bubble = thinkingIcon->transform().parent() ? &thinkingIcon->transform().parent()->gameObject()
                                                                   : &thinkingIcon->gameObject();
        GetWorld().GetService<engine::TweenService>().Scale(bubble->transform(), 0.01f, 0.5f).OnComplete([bubble] {
          if (bubble) bubble->SetActive(false);
        });
      }
      ResumeAgent();
      Animate(animator.Get(), AnimationType::CustomerWalkCarrying);
      break;
    case CustomerState::WaitAtBuyZone:
      // With a cashier the payment is started by the customer's own arrival. Without one the
      // customer stands idle until the payment is started from elsewhere.
      if (Need(gameplayManager, "gameplayManager") && gameplayManager->cashier) {
        if (Need(worldManager, "worldManager") && worldManager->cashierController) worldManager->cashierController->GetPayment();
      } else {
        StopAgent();
        Animate(animator.Get(), AnimationType::IdleCarrying);
      }
      break;
    case CustomerState::Exit:
      ResumeAgent();
      if (gameplayManager) nextPoint = gameplayManager->customerExitPoint();
      Animate(animator.Get(), AnimationType::CustomerWalkCarrying);
      break;
  }
}

// Remembers the state at the time of scheduling. When the timer fires, a customer that has since
// moved to another state is left alone; one still in the same state is removed.
void Customer::StateChanged() {
  if (!Need(animManager, "animManager")) return;
  CustomerState s = state;
  Ref<Customer> self = this;
  // Shares the agent's tag: every stop or resume request cancels this check.
  animManager->CallAfter(
      [self, s] {
        if (self && self->state == s) self->Leave();
      },
      STUCK_TIMEOUT, AgentTag());
}

// When the last product is taken nothing is done here, and DecideInShop finds the empty list on
// the next frame. Otherwise the Shop action is repeated, which updates the bubble and switches to
// the carrying walk.
void Customer::ProductTaken(Ref<Product> product) {
  std::erase(wantedProducts, product);
  if (wantedProducts.empty()) return;
  NextShelfPoint(nextPoint);
  ActState();
}

// Acts at once instead of leaving it to DecideState, which returns early for a customer in Exit.
// The timer removes it even if it never gets near the exit point.
void Customer::Exit() {
  state = CustomerState::Exit;
  ActState();
  if (!Need(animManager, "animManager")) return;
  Ref<Customer> self = this;
  animManager->CallAfter(
      [self] {
        if (self) self->Leave();
      },
      EXIT_TIMEOUT);
}

// ---------------------------------------------------------------------------------------------
// Leaving

void Customer::Leave() {
  // The manager is held in a local reference because it is still needed after Destroy. The
  // customer is taken off the list first, so a spawn pass started below no longer finds it there.
  Ref<GameplayManager> manager = gameplayManager;
  if (manager) std::erase(manager->customers, Ref<Customer>(this));
  if (manager && !hasPaid) ++manager->customersLost;
  GetWorld().Destroy(&gameObject());
  if (manager && !manager->isCustomerSystemRunning) manager->StartRoutine(manager->SpawnCustomersIfNecessary());
}

void Customer::OnDestroy() { ReleaseReservations(); }

// A reservation of a customer that is gone would keep its product off sale for good.
void Customer::ReleaseReservations() {
  // Products already handed over have been erased by ProductTaken, so only those still waiting on
  // a shelf are freed.
  for (const auto& product : wantedProducts)
    if (product) product->willBeTaken = false;
  wantedProducts.clear();
}

// On false the point is left untouched. The callers ignore the result and so keep their former
// target when no next shelf can be found.
bool Customer::NextShelfPoint(Vector3& point) const {
  if (wantedProducts.empty() || !wantedProducts.front()) return false;
  ShelfController* shelf = wantedProducts.front()->ownerShelf.Get();
  if (!shelf || !shelf->placeZone) return false;
  point = shelf->placeZone->transform().position();
  return true;
}

void Customer::HideThinkingBubble() {
  if (!thinkingIcon) return;
  Transform* parent = thinkingIcon->transform().parent();
  (parent ? parent->gameObject() : thinkingIcon->gameObject()).SetActive(false);
}

// Entries whose product is gone are skipped, so the result can be shorter than the hand itself.
std::vector<ProductType> Customer::HandProductTypes() const {
  std::vector<ProductType> types;
  if (collector)
    for (const auto& product : collector->productsInHand)
      if (product) types.push_back(product->productType);
  return types;
}

}  // namespace game
