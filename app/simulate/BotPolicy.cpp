#include "app/simulate/BotPolicy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace app::simulate {

namespace {

// The way from the store's floor out to the run: up the aisle beside the right-hand row,
// which nothing bought ever blocks, across the back of the store, through the back door.
constexpr FloorPoint WAY_TO_THE_RUN[] = {{5.2, 101}, {-0.5, 101}, {-0.5, 104}, {-6.8, 106}};
// The run's path from one side to the other: an obstacle leaves a gap at an edge or in the middle.
constexpr double RUN_LANES[] = {-4.85, -6.8, -8.75};
// The places across the path a runner steers between, and how far ahead it looks for traps.
constexpr double FINE_LANES[] = {-8.75, -8.2, -7.65, -7.1, -6.5, -5.95, -5.4, -4.85};
constexpr double LOOK_AHEAD = 12;
constexpr double RUNNER_RADIUS = 0.38;
// A walk that has not arrived by then is stuck on something; the bot decides again.
constexpr double WALK_TIMEOUT = 12;
// Long enough for a stand at a price board (2 s) to buy.
constexpr double BUY_STAND = 2.4;
// Stepping onto a purchase zone opens its pop-up at once; the walk only has to reach it.
constexpr double ZONE_WALK_TIMEOUT = 4;

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string Walk(FloorPoint to, double timeout = WALK_TIMEOUT) {
  return "walk " + Num(to.x) + " " + Num(to.z) + " " + Num(timeout);
}

std::string Wait(double seconds) { return "wait " + Num(std::max(seconds, 0.1)); }

// A region opens the crate and the shelves of its type; Food is open from the start.
bool TypeOpen(const StoreView& s, const std::string& type) {
  if (type == "Food") return true;
  return std::any_of(s.regions.begin(), s.regions.end(), [&](const RegionSeen& r) { return r.type == type && r.open; });
}

// The open shelf of `type` with the most room, or none when every one is full.
const ShelfSeen* ShelfWithRoom(const StoreView& s, const std::string& type) {
  const ShelfSeen* best = nullptr;
  for (const auto& shelf : s.shelves)
    if (shelf.open && shelf.type == type && shelf.count < StoreView::SHELF_CAPACITY && (!best || shelf.count < best->count))
      best = &shelf;
  return best;
}

int RoomOnShelves(const StoreView& s, const std::string& type) {
  int room = 0;
  for (const auto& shelf : s.shelves)
    if (shelf.open && shelf.type == type) room += std::max(0, StoreView::SHELF_CAPACITY - shelf.count);
  return room;
}

// What every policy does the same way.
class Chores {
 public:
  // The menus in the way of play: the main menu, the end-of-level screen.
  static std::optional<std::vector<std::string>> Menus(const StoreView& s) {
    if (!s.endLevelTap.empty()) return std::vector<std::string>{"tap " + s.endLevelTap, Wait(1)};
    // An open pop-up holds the game in a menu state of its own; the policy answers it.
    if (s.gameState != "InGame" && !s.popUp) return std::vector<std::string>{"tap StartButton", Wait(0.5)};
    return std::nullopt;
  }

  // Carries what is in the hand to a shelf of its type, or, when no shelf takes it, to the bin.
  static std::vector<std::string> PutAway(const StoreView& s) {
    const std::string& type = s.hand.back();
    if (const ShelfSeen* shelf = ShelfWithRoom(s, type)) {
      int n = std::min<int>(static_cast<int>(s.hand.size()), StoreView::SHELF_CAPACITY - shelf->count);
      return {Walk(shelf->zone), Wait(0.25 * n + 0.3)};
    }
    if (s.trashCan) return {Walk(*s.trashCan), Wait(2.3)};
    return {Wait(1)};
  }

  // Fills the hand at the crate whose shelves have the most room; none when there is nothing
  // to carry.
  static std::optional<std::vector<std::string>> FetchStock(const StoreView& s) {
    const StorageSeen* best = nullptr;
    int bestRoom = 0;
    for (const auto& crate : s.storages) {
      if (!crate.open || crate.count == 0) continue;
      int room = RoomOnShelves(s, crate.type);
      if (room > bestRoom) best = &crate, bestRoom = room;
    }
    if (!best) return std::nullopt;
    int n = std::min({s.handCapacity, best->count, bestRoom});
    return std::vector<std::string>{Walk(best->zone), Wait(s.chargeDuration * n + 0.2)};
  }

  // Takes the payment of customers waiting at a desk without a cashier.
  static std::optional<std::vector<std::string>> TakePayment(const StoreView& s) {
    if (s.cashierHired || s.waitingToPay == 0 || !s.desk) return std::nullopt;
    return std::vector<std::string>{Walk(*s.desk), Wait(1.3)};
  }

  // Before leaving the store for the run: customers still shopping pay at the desk only if
  // someone is there when they come.
  static std::optional<std::vector<std::string>> AwaitPayers(const StoreView& s) {
    if (s.cashierHired || s.aboutToPay == 0 || !s.desk) return std::nullopt;
    return std::vector<std::string>{Walk(*s.desk), Wait(1.5)};
  }

  // The coins the bot walked over without picking them up (one lying inside a shelf, say), by
  // their place: after two tries the bot leaves them.
  using CoinTries = std::map<std::pair<long, long>, int>;
  static constexpr int COIN_TRIES = 2;

  static std::optional<std::vector<std::string>> PickUpCoins(const StoreView& s, CoinTries& tries) {
    auto key = [](FloorPoint p) { return std::make_pair(std::lround(p.x * 10), std::lround(p.z * 10)); };
    CoinTries still;
    std::vector<FloorPoint> left;
    for (FloorPoint c : s.coinsOnFloor) {
      const int n = tries.count(key(c)) ? tries.at(key(c)) : 0;
      still[key(c)] = n;
      if (n < COIN_TRIES) left.push_back(c);
    }
    tries = std::move(still);
    if (left.empty()) return std::nullopt;
    // Nearest first, each from where the last one was.
    FloorPoint at = s.player;
    std::vector<std::string> walks;
    while (!left.empty() && walks.size() < 12) {
      auto nearest = std::min_element(left.begin(), left.end(),
                                      [&](FloorPoint a, FloorPoint b) { return Distance(at, a) < Distance(at, b); });
      at = *nearest;
      left.erase(nearest);
      ++tries[key(at)];
      walks.push_back(Walk(at, 5));
    }
    return walks;
  }

  // Out to the start line with empty hands; the run starts on crossing it.
  static std::vector<std::string> GoToTheRun(const StoreView& s) {
    std::vector<std::string> walks;
    for (FloorPoint p : WAY_TO_THE_RUN) walks.push_back(Walk(p + s.origin, 15));
    if (s.startLine) walks.push_back(Walk({s.startLine->x, s.startLine->z + 0.5}, 10));
    walks.push_back(Wait(0.2));
    return walks;
  }

  // On the run: slides toward the nearest product ahead, else straight to the finish.
  // What the bot keeps from one look at the run to the next.
  struct RunMemory {
    double z = 0, x = 0;   // where the run was
    size_t lane = 0;       // of RUN_LANES: the way round an obstacle it is trying
    bool wasHeld = false;  // at the last look too
  };

  // No way forward since the last look is an obstacle in front: the run slides along it to a
  // lane of the path, and to the next lane when that one is shut too.
  static std::vector<std::string> Run(const StoreView& s, RunMemory& memory) {
    const bool held = std::fabs(s.player.z - memory.z) < 0.5;
    const bool stuckSideways = std::fabs(s.player.x - memory.x) < 0.3;
    memory.z = s.player.z;
    memory.x = s.player.x;
    if (held) {
      const double lane = RUN_LANES[memory.lane];
      if (std::fabs(s.player.x - lane) < 0.4 || (memory.wasHeld && stuckSideways))
        memory.lane = (memory.lane + 1) % std::size(RUN_LANES);
      memory.wasHeld = true;
      return {Walk({RUN_LANES[memory.lane], s.player.z + 3}, 3)};
    }
    memory.wasHeld = false;
    return {Walk({ClearLane(s), s.player.z + 2}, 0.6)};
  }

  // The lane to be in a moment from now: one no trap ahead covers, with a product ahead if
  // there is one, else the nearest to where the run is.
  static double ClearLane(const StoreView& s) {
    const double from = s.player.z, to = s.player.z + LOOK_AHEAD;
    auto open = [&](double x) {
      for (const auto& a : s.runTraps)
        if (a.maxZ >= from && a.minZ <= to && x >= a.minX - RUNNER_RADIUS && x <= a.maxX + RUNNER_RADIUS) return false;
      return true;
    };
    auto productAhead = [&](double x) {
      for (FloorPoint p : s.runProducts)
        if (p.z > from + 1 && p.z < to + 4 && std::fabs(p.x - x) < 0.5) return true;
      return false;
    };
    std::optional<double> best;
    auto better = [&](double x) {
      if (!best) return true;
      if (productAhead(x) != productAhead(*best)) return productAhead(x);
      return std::fabs(x - s.player.x) < std::fabs(*best - s.player.x);
    };
    for (double x : FINE_LANES)
      if (open(x) && better(x)) best = x;
    return best.value_or(s.player.x);
  }
};

// What is for sale now: the cheapest thing not yet bought, and whether the coins cover it.
struct Offer {
  enum class Kind { Region, Shelf, Zone } kind;
  int price;
  FloorPoint at;
};

std::optional<Offer> CheapestOffer(const StoreView& s) {
  std::optional<Offer> best;
  auto consider = [&](Offer o) {
    if (!best || o.price < best->price) best = o;
  };
  for (const auto& r : s.regions)
    if (!r.open) consider({Offer::Kind::Region, r.price, r.board});
  for (const auto& shelf : s.shelves)
    if (!shelf.open && TypeOpen(s, shelf.type)) consider({Offer::Kind::Shelf, shelf.price, shelf.pos});
  for (const auto& z : s.zones) {
    if (z.Done()) continue;
    consider({Offer::Kind::Zone, z.price, z.pos});
  }
  return best;
}

std::vector<std::string> Buy(const Offer& o) {
  if (o.kind == Offer::Kind::Zone) return {Walk(o.at, ZONE_WALK_TIMEOUT), Wait(0.3)};
  return {Walk(o.at), Wait(BUY_STAND)};
}

// A shelf has room its crate cannot fill: only the run brings that stock.
bool StockWanted(const StoreView& s) {
  for (const auto& shelf : s.shelves) {
    if (!shelf.open || shelf.count >= StoreView::SHELF_CAPACITY) continue;
    bool inCrate = false;
    for (const auto& crate : s.storages) inCrate = inCrate || (crate.open && crate.type == shelf.type && crate.count > 0);
    if (!inCrate) return true;
  }
  return false;
}

// Keeps the store stocked and sold, collects, and buys the cheapest thing it can afford.
class GreedyBot : public BotPolicy {
 public:
  std::vector<std::string> Next(const StoreView& s) override {
    if (auto m = Chores::Menus(s)) return *m;
    if (s.sliding) return Chores::Run(s, run_);
    if (s.popUp) return {PopUpAnswer(s)};
    if (auto p = Chores::TakePayment(s)) return *p;
    if (auto c = Chores::PickUpCoins(s, coins_)) return *c;
    if (!s.hand.empty()) return Chores::PutAway(s);
    if (auto offer = CheapestOffer(s); offer && offer->price <= s.coins) return Buy(*offer);
    if (auto f = Chores::FetchStock(s)) return *f;
    if (auto p = Chores::AwaitPayers(s)) return *p;
    if (StockWanted(s) && s.RunAllowed()) return Chores::GoToTheRun(s);
    return {Wait(1)};
  }

 private:
  // Yes whenever the coins cover it: the zone it walked to, and any other it stepped on on the
  // way (saying no there would open the same offer again on the next pass).
  static std::string PopUpAnswer(const StoreView& s) {
    return "tap " + (s.popUp->price <= s.coins ? s.popUp->positiveButton : s.popUp->negativeButton);
  }

  Chores::RunMemory run_;
  Chores::CoinTries coins_;
};

// Keeps shelves full and runs when a shelf wants stock no crate has; buys nothing but what the first
// level's guide insists on (a shelf), without which the run stays shut.
class StockerBot : public BotPolicy {
 public:
  std::vector<std::string> Next(const StoreView& s) override {
    if (auto m = Chores::Menus(s)) return *m;
    if (s.sliding) return Chores::Run(s, run_);
    if (s.popUp) return {"tap " + s.popUp->negativeButton};
    if (auto p = Chores::TakePayment(s)) return *p;
    if (auto c = Chores::PickUpCoins(s, coins_)) return *c;
    if (!s.hand.empty()) return Chores::PutAway(s);
    if (s.tutorialStep == GUIDE_BUY_STEP)
      if (auto offer = CheapestOffer(s); offer && offer->kind == Offer::Kind::Shelf && offer->price <= s.coins)
        return Buy(*offer);
    if (auto f = Chores::FetchStock(s)) return *f;
    if (auto p = Chores::AwaitPayers(s)) return *p;
    if (StockWanted(s) && s.RunAllowed()) return Chores::GoToTheRun(s);
    return {Wait(1)};
  }

 private:
  static constexpr int GUIDE_BUY_STEP = 3;
  Chores::RunMemory run_;
  Chores::CoinTries coins_;
};

// Only collects: the coins on the floor, and the payment of those who reach the desk.
class IdleBot : public BotPolicy {
 public:
  std::vector<std::string> Next(const StoreView& s) override {
    if (auto m = Chores::Menus(s)) return *m;
    if (s.sliding) return Chores::Run(s, run_);
    if (s.popUp) return {"tap " + s.popUp->negativeButton};
    if (auto p = Chores::TakePayment(s)) return *p;
    if (auto c = Chores::PickUpCoins(s, coins_)) return *c;
    return {Wait(2)};
  }

 private:
  Chores::RunMemory run_;
  Chores::CoinTries coins_;
};

// Random walks to the places of the store (crates, shelves, the desk, coins, zones, boards,
// the bin, the run) and random answers: what the soak plays. Its own generator, seeded from
// the simulation's seed (splitmix64: the same numbers on every platform).
class RandomBot : public BotPolicy {
 public:
  explicit RandomBot(uint64_t seed) : state_(seed ^ 0x9E3779B97F4A7C15ull) {}

  std::vector<std::string> Next(const StoreView& s) override {
    if (auto m = Chores::Menus(s)) return *m;
    if (s.sliding) {
      if (std::fabs(s.player.z - run_.z) < 0.5) return Chores::Run(s, run_);
      run_.z = s.player.z;
      run_.x = s.player.x;
      run_.wasHeld = false;
      // Any lane ahead, up to the finish.
      double x = -8.85 + 4.1 * Unit();
      double z = s.finishLine ? std::min(s.player.z + 10, s.finishLine->z + 1) : s.player.z + 10;
      return {Walk({x, z}, 3)};
    }
    if (s.popUp) return {"tap " + (Below(2) ? s.popUp->positiveButton : s.popUp->negativeButton)};
    std::vector<FloorPoint> places;
    for (const auto& c : s.storages) places.push_back(c.zone);
    for (const auto& shelf : s.shelves) places.push_back(shelf.zone);
    for (const auto& c : s.coinsOnFloor) places.push_back(c);
    for (const auto& z : s.zones) places.push_back(z.pos);
    for (const auto& r : s.regions) places.push_back(r.board);
    if (s.desk) places.push_back(*s.desk);
    if (s.trashCan) places.push_back(*s.trashCan);
    const uint64_t pick = Below(places.size() + 2);
    if (pick == places.size()) return Chores::GoToTheRun(s);
    if (pick == places.size() + 1) return {Wait(0.5 + 3 * Unit())};
    return {Walk(places[pick], 2 + 8 * Unit()), Wait(3 * Unit())};
  }

 private:
  uint64_t Draw() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t Below(uint64_t n) { return Draw() % n; }
  double Unit() { return static_cast<double>(Draw() >> 11) / static_cast<double>(1ull << 53); }

  uint64_t state_;
  Chores::RunMemory run_;
  Chores::CoinTries coins_;
};

}  // namespace

std::optional<BotKind> BotKindNamed(std::string_view name) {
  for (BotKind k : {BotKind::Greedy, BotKind::Stocker, BotKind::Idle, BotKind::Random})
    if (name == BotKindName(k)) return k;
  return std::nullopt;
}

const char* BotKindName(BotKind kind) {
  switch (kind) {
    case BotKind::Greedy: return "greedy";
    case BotKind::Stocker: return "stocker";
    case BotKind::Idle: return "idle";
    case BotKind::Random: return "random";
  }
  return "";
}

std::unique_ptr<BotPolicy> MakeBot(BotKind kind, uint64_t seed) {
  switch (kind) {
    case BotKind::Greedy: return std::make_unique<GreedyBot>();
    case BotKind::Stocker: return std::make_unique<StockerBot>();
    case BotKind::Idle: return std::make_unique<IdleBot>();
    case BotKind::Random: return std::make_unique<RandomBot>(seed);
  }
  return nullptr;
}

}  // namespace app::simulate
