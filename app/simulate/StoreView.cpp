/*
 * Reads one state snapshot into a StoreView, the picture of the store that the bot decides from
 * and the simulator records. Simulator parses the answer to its state command this way, and also
 * the snapshot it builds at each minute boundary. The counting methods at the end work on the
 * parsed lists alone, for uses such as stall detection and the milestones.
 */
#include "app/simulate/StoreView.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/automation/SnapshotReader.h"

namespace app::simulate {

namespace {

using engine::SnapshotReader;

// Keeps the first and third numbers and drops the second: [4, 0, 75] becomes x 4, z 75. Fewer than
// three give the default point; MaybeFloor is for callers that must tell a missing point apart.
FloorPoint Floor(const SnapshotReader& v) {
  if (v.size() < 3) return {};
  return {v.At(0).Number(), v.At(2).Number()};
}

std::optional<FloorPoint> MaybeFloor(const SnapshotReader& parent, const char* key) {
  if (!parent[key].IsArray()) return std::nullopt;
  return Floor(parent[key]);
}

}  // namespace

double Distance(FloorPoint a, FloorPoint b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool ZoneSeen::Done() const {
  // These two are bought once, so the flag decides; other zones are finished when their level
  // reaches the top.
  if (type == "PurchaseCashier" || type == "PurchaseWorker") return purchased;
  return level >= maxUpgrade;
}

StoreView StoreView::Parse(std::string_view line) {
  const SnapshotReader j = SnapshotReader::Parse(line);
  // Stops a line without a frame field from being read as an empty store; substr caps the quoted
  // text at 200 characters. In the simulate command the exception ends as a message and status 1.
  if (!j.Has("frame")) throw std::runtime_error("not a state snapshot: " + std::string(line.substr(0, 200)));
  StoreView v;
  v.time = j["time"].Number();
  v.level = j["level"].Int(1);
  v.coins = j["coins"].Int();
  v.gameState = j["gameState"].Text();
  if (j["worldPos"].IsArray()) v.origin = Floor(j["worldPos"]);
  if (const SnapshotReader p = j["player"]; p.IsObject()) {
    v.player = Floor(p["pos"]);
    for (size_t i = 0; i < p["hand"].size(); ++i) v.hand.push_back(p["hand"].At(i).Text());
    // While this is set, Simulator sends the bot's walk lines as they are, without ways round, and
    // does not unstick the player.
    v.sliding = p["movementType"].Text() == "Slide";
  }
  v.handCapacity = j["playerStackCapacity"].Int(3);
  v.chargeDuration = j["chargeDuration"].Number(0.6);
  v.playerStackLevel = j["playerStackLevel"].Int(1);
  v.workerStackLevel = j["workerStackLevel"].Int(1);
  v.playerChargeSpeedLevel = j["playerChargeSpeedLevel"].Int(1);
  v.workerMoveSpeedLevel = j["workerMoveSpeedLevel"].Int(1);
  for (size_t i = 0; i < j["storages"].size(); ++i) {
    const SnapshotReader s = j["storages"].At(i);
    v.storages.push_back({s["uid"].Int(), s["storageType"].Text(), s["isActivated"].Bool(), s["count"].Int(),
                          Floor(s["interactZone"])});
  }
  for (size_t i = 0; i < j["shelves"].size(); ++i) {
    const SnapshotReader s = j["shelves"].At(i);
    // Values go in by position. The last two are both floor points, the place zone before the
    // shelf's own position, so a swap would still compile.
    v.shelves.push_back({s["uid"].Int(), s["shelfType"].Text(), s["isActivated"].Bool(), s["count"].Int(),
                         s["price"].Int(), Floor(s["placeZone"]), Floor(s["pos"])});
  }
  for (size_t i = 0; i < j["coinsOnFloor"].size(); ++i)
    if (j["coinsOnFloor"].At(i)["tagged"].Bool()) v.coinsOnFloor.push_back(Floor(j["coinsOnFloor"].At(i)["pos"]));
  if (j["cashDesk"].IsObject()) v.desk = MaybeFloor(j["cashDesk"], "zone");
  for (size_t i = 0; i < j["customers"].size(); ++i) {
    const std::string state = j["customers"].At(i)["state"].Text();
    if (state == "WaitAtBuyZone") ++v.waitingToPay;
    // A customer at the buy zone counts in both totals: one in Shop and two in WaitAtBuyZone give
    // 2 waiting and 3 about to pay.
    if (state == "Shop" || state == "GoBuyZone" || state == "WaitAtBuyZone") ++v.aboutToPay;
  }
  v.cashierHired = j["cashierHired"].Bool();
  for (size_t i = 0; i < j["regions"].size(); ++i) {
    const SnapshotReader r = j["regions"].At(i);
    v.regions.push_back({r["uid"].Int(), r["regionType"].Text(), r["isActivated"].Bool(), r["price"].Int(), Floor(r["board"])});
  }
  for (size_t i = 0; i < j["interactionZones"].size(); ++i) {
    const SnapshotReader z = j["interactionZones"].At(i);
    v.zones.push_back({z["uid"].Int(), z["type"].Text(), z["level"].Int(1), z["maxUpgrade"].Int(1), z["price"].Int(),
                       z["isPurchased"].Bool(), Floor(z["pos"])});
  }
  v.workers = static_cast<int>(j["workers"].size());
  // atoi reads the leading digits of the price text and gives 0 when there are none.
  if (const SnapshotReader p = j["popUp"]; p.IsObject())
    v.popUp = PopUpSeen{std::atoi(p["priceText"].Text().c_str()), p["positiveButton"].Text(), p["negativeButton"].Text()};
  v.runActive = j["isParkourActive"].Bool();
  if (const SnapshotReader p = j["parkour"]; p.IsObject()) {
    v.startLine = MaybeFloor(p, "startLine");
    v.finishLine = MaybeFloor(p, "finishLine");
    for (size_t i = 0; i < p["products"].size(); ++i) v.runProducts.push_back(Floor(p["products"].At(i)["pos"]));
    for (size_t i = 0; i < p["trapAreas"].size(); ++i) {
      const SnapshotReader a = p["trapAreas"].At(i);
      v.runTraps.push_back({a["minX"].Number(), a["minZ"].Number(), a["maxX"].Number(), a["maxZ"].Number()});
    }
  }
  if (j["trashCan"].IsObject()) v.trashCan = MaybeFloor(j["trashCan"], "zone");
  v.customersServed = j["customersServed"].Int();
  v.customersLost = j["customersLost"].Int();
  if (j["tutorial"].IsObject()) v.tutorialStep = j["tutorial"]["tutorialStep"].Int(-1);
  if (const SnapshotReader e = j["endLevel"]; e.IsObject()) {
    const SnapshotReader skip = e["interstitialButton"];
    // The interstitial button's tap is taken whenever that button is shown, otherwise the rewarded
    // button's.
    v.endLevelTap = skip["shown"].Bool() ? skip["tap"].Text() : e["rewardedButton"]["tap"].Text();
  }
  return v;
}

// Adds up crates and shelves of one type; closed ones are left out whatever count they carry.
int StoreView::StockOf(std::string_view type) const {
  int n = 0;
  for (const auto& s : storages)
    if (s.open && s.type == type) n += s.count;
  for (const auto& s : shelves)
    if (s.open && s.type == type) n += s.count;
  return n;
}

// Simulator compares this between snapshots: a change counts as progress and restarts its stall
// clock.
int StoreView::CrateStock() const {
  int n = 0;
  for (const auto& s : storages)
    if (s.open) n += s.count;
  return n;
}

// PrintMilestones compares this with shelves.size() to tell whether all are open.
int StoreView::ShelvesOpen() const {
  int n = 0;
  for (const auto& s : shelves) n += s.open ? 1 : 0;
  return n;
}

int StoreView::RegionsOpen() const {
  int n = 0;
  for (const auto& r : regions) n += r.open ? 1 : 0;
  return n;
}

}  // namespace app::simulate
