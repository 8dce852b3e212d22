#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/simulate/BotPolicy.h"
#include "app/simulate/EconomyLog.h"
#include "app/simulate/StoreView.h"
#include "gameplay/EconomyTable.h"

namespace engine {
class GameHost;
class HeadlessRunner;
class KeyValueStore;
class World;
}  // namespace engine

namespace app::simulate {

struct SimulationSettings {
  std::filesystem::path assets;
  uint64_t seed = 1;
  BotKind bot = BotKind::Greedy;
  // The save played on; a fresh one in memory when none is given.
  std::shared_ptr<engine::KeyValueStore> save;
  // The economy played with; none: the game's built-in numbers.
  std::optional<game::EconomyTable> economy;
  // When set, every protocol line the bot sends is written here, and every answer but the
  // snapshots as a comment after it: a script the headless runner plays the same way.
  std::ostream* trace = nullptr;
};

// A bot playing the real game on the headless runner at full speed, through the protocol's
// commands and state snapshots. At every whole game minute the callback gets that minute's
// row and the snapshot it came from; purchases are seen as they show in the snapshots.
class Simulator {
 public:
  using MinuteCallback = std::function<void(const MinuteRow& row, const StoreView& state)>;
  static constexpr float FRAME_TIME = 1.0f / 60.0f;
  static constexpr uint64_t FRAMES_PER_MINUTE = 3600;

  explicit Simulator(SimulationSettings settings);
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Plays on to the minute boundary `minutes` game minutes from now (from the last boundary
  // passed); may be called again to play on.
  void Play(int minutes, const MinuteCallback& onMinute);

  const std::vector<Purchase>& purchases() const { return tracker_.purchases(); }
  // Protocol errors the bot met (a tap with no such button, say): a sign of a bot out of step.
  int errors() const { return errors_; }
  engine::World& world();
  StoreView State();

 private:
  class MinuteHost;
  std::vector<std::string> Execute(const std::string& line);
  // A walk of the store's floor: the protocol's walk goes straight for its point, and shelves
  // and crates stand in the way; a walk that does not arrive is tried again round them.
  // False when no way round arrived: the bot decides again from where it is.
  bool WalkTo(FloorPoint from, FloorPoint to, FloorPoint origin);
  bool TryWalk(FloorPoint from, FloorPoint to);
  void OnMinuteFrame();
  // Wedged (between customers, against a fence): a step each way, then the bot goes on.
  void Unstick(FloorPoint at);

  SimulationSettings settings_;
  std::unique_ptr<engine::GameHost> game_;
  std::unique_ptr<MinuteHost> host_;
  std::ostringstream answers_;
  std::unique_ptr<engine::HeadlessRunner> runner_;
  std::unique_ptr<BotPolicy> bot_;
  PurchaseTracker tracker_;
  // The way round that took the bot from one place to another last time, by their cells.
  std::map<std::pair<long, long>, int> routes_;
  const MinuteCallback* onMinute_ = nullptr;
  uint64_t endFrame_ = 0;
  int lastCoins_ = 0;
  int errors_ = 0;
  // Raised at the last frame: every frame loop of the runner ends there.
  volatile std::sig_atomic_t done_ = 0;
};

}  // namespace app::simulate
