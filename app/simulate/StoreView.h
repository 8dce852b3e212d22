#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::simulate {

// A floor point of the store, [x, z] of a snapshot's [x, y, z].
struct FloorPoint {
  double x = 0, z = 0;
};

double Distance(FloorPoint a, FloorPoint b);
inline FloorPoint operator+(FloorPoint a, FloorPoint b) { return {a.x + b.x, a.z + b.z}; }

struct StorageSeen {
  int uid = 0;
  std::string type;
  bool open = false;
  int count = 0;
  FloorPoint zone;
};

struct ShelfSeen {
  int uid = 0;
  std::string type;
  bool open = false;
  int count = 0;
  int price = 0;
  FloorPoint zone;  // where an open shelf is stocked
  FloorPoint pos;   // where a closed one shows its price board: stand there to buy it
};

struct RegionSeen {
  int uid = 0;
  std::string type;
  bool open = false;
  int price = 0;
  FloorPoint board;
};

struct ZoneSeen {
  int uid = 0;
  std::string type;
  int level = 1;
  int maxUpgrade = 1;
  int price = 0;
  bool purchased = false;
  FloorPoint pos;
  // Nothing left to buy here: a hire made, or an upgrade at its last level.
  bool Done() const;
};

struct PopUpSeen {
  int price = 0;  // what its positive button costs
  std::string positiveButton;
  std::string negativeButton;
};

// What a bot reads of one state snapshot of the protocol: the figures of the store it plays
// by, nothing it could not see on the screen.
struct StoreView {
  static constexpr int SHELF_CAPACITY = 8;

  double time = 0;
  int level = 1;
  // Where the store stands, against where it stands at the start: at the far end of the run's
  // path while a run is on, and after it until it comes home.
  FloorPoint origin;
  int coins = 0;
  std::string gameState;
  FloorPoint player;
  std::vector<std::string> hand;
  bool sliding = false;  // on the run
  int handCapacity = 3;
  double chargeDuration = 0.6;
  int playerStackLevel = 1, workerStackLevel = 1, playerChargeSpeedLevel = 1, workerMoveSpeedLevel = 1;
  std::vector<StorageSeen> storages;
  std::vector<ShelfSeen> shelves;
  std::vector<FloorPoint> coinsOnFloor;
  std::optional<FloorPoint> desk;
  int waitingToPay = 0;
  int aboutToPay = 0;  // customers shopping or on their way to the desk: they will pay there
  bool cashierHired = false;
  std::vector<RegionSeen> regions;
  std::vector<ZoneSeen> zones;
  int workers = 0;
  std::optional<PopUpSeen> popUp;
  bool runActive = false;
  std::optional<FloorPoint> startLine, finishLine;
  std::vector<FloorPoint> runProducts;
  struct Area {
    double minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  };
  std::vector<Area> runTraps;  // the floor the next path's traps cover
  std::optional<FloorPoint> trashCan;
  int customersServed = 0;
  int customersLost = 0;
  int tutorialStep = -1;    // -1: no guide
  std::string endLevelTap;  // the button that leaves the end-of-level screen, when it is up

  // The run is open to the player: no first-level guide holds it shut.
  bool RunAllowed() const { return tutorialStep < 0 || tutorialStep >= 4; }

  // Parses one snapshot line; throws std::runtime_error when it is not one.
  static StoreView Parse(std::string_view line);

  int StockOf(std::string_view type) const;  // in open crates and on open shelves
  int CrateStock() const;                    // in open crates
  int ShelvesOpen() const;
  int RegionsOpen() const;
};

}  // namespace app::simulate
