#include "app/simulate/StoreView.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace app::simulate {

namespace {

using Json = nlohmann::json;

FloorPoint Floor(const Json& v) {
  if (!v.is_array() || v.size() < 3) return {};
  return {v[0].get<double>(), v[2].get<double>()};
}

std::optional<FloorPoint> MaybeFloor(const Json& parent, const char* key) {
  auto it = parent.find(key);
  if (it == parent.end() || !it->is_array()) return std::nullopt;
  return Floor(*it);
}

template <typename T>
T Value(const Json& parent, const char* key, T fallback) {
  auto it = parent.find(key);
  if (it == parent.end() || it->is_null()) return fallback;
  return it->get<T>();
}

const Json& List(const Json& parent, const char* key) {
  static const Json empty = Json::array();
  auto it = parent.find(key);
  return it != parent.end() && it->is_array() ? *it : empty;
}

}  // namespace

double Distance(FloorPoint a, FloorPoint b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool ZoneSeen::Done() const {
  if (type == "PurchaseCashier" || type == "PurchaseWorker") return purchased;
  return level >= maxUpgrade;
}

StoreView StoreView::Parse(std::string_view line) {
  Json j = Json::parse(line, nullptr, false);
  if (!j.is_object() || !j.contains("frame")) throw std::runtime_error("not a state snapshot: " + std::string(line.substr(0, 200)));
  StoreView v;
  v.time = Value(j, "time", 0.0);
  v.level = Value(j, "level", 1);
  v.coins = Value(j, "coins", 0);
  v.gameState = Value<std::string>(j, "gameState", "");
  if (auto w = j.find("worldPos"); w != j.end() && w->is_array()) v.origin = Floor(*w);
  if (auto p = j.find("player"); p != j.end() && p->is_object()) {
    v.player = Floor((*p)["pos"]);
    for (const auto& h : List(*p, "hand")) v.hand.push_back(h.get<std::string>());
    v.sliding = Value<std::string>(*p, "movementType", "") == "Slide";
  }
  v.handCapacity = Value(j, "playerStackCapacity", 3);
  v.chargeDuration = Value(j, "chargeDuration", 0.6);
  v.playerStackLevel = Value(j, "playerStackLevel", 1);
  v.workerStackLevel = Value(j, "workerStackLevel", 1);
  v.playerChargeSpeedLevel = Value(j, "playerChargeSpeedLevel", 1);
  v.workerMoveSpeedLevel = Value(j, "workerMoveSpeedLevel", 1);
  for (const auto& s : List(j, "storages"))
    v.storages.push_back({s["uid"].get<int>(), s["storageType"].get<std::string>(), s["isActivated"].get<bool>(),
                          s["count"].get<int>(), Floor(s["interactZone"])});
  for (const auto& s : List(j, "shelves"))
    v.shelves.push_back({s["uid"].get<int>(), s["shelfType"].get<std::string>(), s["isActivated"].get<bool>(),
                         s["count"].get<int>(), s["price"].get<int>(), Floor(s["placeZone"]), Floor(s["pos"])});
  for (const auto& c : List(j, "coinsOnFloor"))
    if (Value(c, "tagged", false)) v.coinsOnFloor.push_back(Floor(c["pos"]));
  if (auto d = j.find("cashDesk"); d != j.end() && d->is_object()) v.desk = MaybeFloor(*d, "zone");
  for (const auto& c : List(j, "customers")) {
    const std::string state = Value<std::string>(c, "state", "");
    if (state == "WaitAtBuyZone") ++v.waitingToPay;
    if (state == "Shop" || state == "GoBuyZone" || state == "WaitAtBuyZone") ++v.aboutToPay;
  }
  v.cashierHired = Value(j, "cashierHired", false);
  for (const auto& r : List(j, "regions"))
    v.regions.push_back({r["uid"].get<int>(), r["regionType"].get<std::string>(), r["isActivated"].get<bool>(),
                         r["price"].get<int>(), Floor(r["board"])});
  for (const auto& z : List(j, "interactionZones"))
    v.zones.push_back({z["uid"].get<int>(), z["type"].get<std::string>(), z["level"].get<int>(), z["maxUpgrade"].get<int>(),
                       z["price"].get<int>(), z["isPurchased"].get<bool>(), Floor(z["pos"])});
  v.workers = static_cast<int>(List(j, "workers").size());
  if (auto p = j.find("popUp"); p != j.end() && p->is_object())
  {
    const std::string price = Value<std::string>(*p, "priceText", "");
    v.popUp = PopUpSeen{std::atoi(price.c_str()),
                        Value<std::string>(*p, "positiveButton", ""), Value<std::string>(*p, "negativeButton", "")};
  }
  v.runActive = Value(j, "isParkourActive", false);
  if (auto p = j.find("parkour"); p != j.end() && p->is_object()) {
    v.startLine = MaybeFloor(*p, "startLine");
    v.finishLine = MaybeFloor(*p, "finishLine");
    for (const auto& item : List(*p, "products")) v.runProducts.push_back(Floor(item["pos"]));
    for (const auto& a : List(*p, "trapAreas"))
      v.runTraps.push_back({a["minX"].get<double>(), a["minZ"].get<double>(), a["maxX"].get<double>(), a["maxZ"].get<double>()});
  }
  if (auto t = j.find("trashCan"); t != j.end() && t->is_object()) v.trashCan = MaybeFloor(*t, "zone");
  v.customersServed = Value(j, "customersServed", 0);
  v.customersLost = Value(j, "customersLost", 0);
  if (auto t = j.find("tutorial"); t != j.end() && t->is_object()) v.tutorialStep = Value(*t, "tutorialStep", -1);
  if (auto e = j.find("endLevel"); e != j.end() && e->is_object()) {
    const Json& skip = (*e)["interstitialButton"];
    v.endLevelTap = Value(skip, "shown", false) ? Value<std::string>(skip, "tap", "")
                                                : Value<std::string>((*e)["rewardedButton"], "tap", "");
  }
  return v;
}

int StoreView::StockOf(std::string_view type) const {
  int n = 0;
  for (const auto& s : storages)
    if (s.open && s.type == type) n += s.count;
  for (const auto& s : shelves)
    if (s.open && s.type == type) n += s.count;
  return n;
}

int StoreView::CrateStock() const {
  int n = 0;
  for (const auto& s : storages)
    if (s.open) n += s.count;
  return n;
}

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
