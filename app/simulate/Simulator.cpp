#include "app/simulate/Simulator.h"

#include "app/GameHostFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include "platform/automation/GameHost.h"
#include "platform/automation/HeadlessRunner.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"

namespace app::simulate {

// The game as the runner drives it, with one addition: after each frame that closes a game
// minute, the simulator takes its row.
class Simulator::MinuteHost : public engine::GameHost {
 public:
  MinuteHost(engine::GameHost& game, Simulator& simulator) : game_(game), simulator_(simulator) {}

  engine::World& world() override { return game_.world(); }
  void Frame(float deltaTime) override {
    game_.Frame(deltaTime);
    if (game_.world().time().frameCount % FRAMES_PER_MINUTE == 0) simulator_.OnMinuteFrame();
  }
  void AddSnapshotFields(engine::SnapshotBuilder& snapshot) override { game_.AddSnapshotFields(snapshot); }
  engine::HostAnswer Tap(std::string_view name) override { return game_.Tap(name); }
  engine::HostAnswer Teleport(engine::Vector3 position) override { return game_.Teleport(position); }
  engine::SteeringStep Steer(float x, float z) override { return game_.Steer(x, z); }
  engine::HostAnswer EndLevel(bool isWin, int coins, float multiplier) override {
    return game_.EndLevel(isWin, coins, multiplier);
  }
  bool IsReady() override { return game_.IsReady(); }

 private:
  engine::GameHost& game_;
  Simulator& simulator_;
};

Simulator::Simulator(SimulationSettings settings) : settings_(std::move(settings)) {
  if (!settings_.save) settings_.save = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
  game_ = MakeGameHost({settings_.seed, settings_.assets, settings_.save, settings_.economy});
  host_ = std::make_unique<MinuteHost>(*game_, *this);
  engine::RunnerSettings runnerSettings;
  runnerSettings.seed = settings_.seed;
  runnerSettings.frameTime = FRAME_TIME;
  runner_ = std::make_unique<engine::HeadlessRunner>(*host_, answers_, runnerSettings);
  runner_->StopWhen(&done_);
  bot_ = MakeBot(settings_.bot, settings_.seed);
}

Simulator::~Simulator() {
  runner_.reset();
  // The game goes before the save it writes to.
  host_.reset();
  game_.reset();
}

engine::World& Simulator::world() { return game_->world(); }

std::vector<std::string> Simulator::Execute(const std::string& line) {
  runner_->Execute(line, 0);
  if (settings_.trace) *settings_.trace << line << '\n';
  std::vector<std::string> lines;
  std::istringstream in(answers_.str());
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("{\"error\"", 0) == 0) ++errors_;
    if (settings_.trace && line != "state") *settings_.trace << "# " << l << '\n';
    lines.push_back(std::move(l));
  }
  answers_.str({});
  answers_.clear();
  return lines;
}

StoreView Simulator::State() {
  std::vector<std::string> lines = Execute("state");
  StoreView view = StoreView::Parse(lines.back());
  tracker_.Observe(view);
  return view;
}

namespace {

// The aisles of the store's floor: long ways between the rows of crates and shelves, and the
// cross ways in front of and behind them.
constexpr double AISLES[] = {-0.2, 5.2, -5.3};
constexpr double CROSS_WAYS[] = {75.0, 101.0};
// The back wall of the store, and the way in through its door from the start of the run.
constexpr double STORE_BACK = 104.5;
// The line of customers waiting to shop runs in from the entrance, on the right, this far.
constexpr double QUEUE_SIDE = 3.5;
constexpr double QUEUE_END = 76.5;
constexpr FloorPoint WAY_IN[] = {{-6.8, 106}, {-0.5, 104}, {-0.5, 101}};
// The player walks about 4 units a second; a walk gets that time and some to spare.
constexpr double WALK_SPEED = 3.5;
constexpr double WALK_SLACK = 1.0;

long Cell(FloorPoint p) { return std::lround(p.x) * 1000 + std::lround(p.z); }

// The ways round to try, in order: straight, then the two corners, then along each aisle, then
// along each aisle to a cross way and up another.
std::vector<std::vector<FloorPoint>> Detours(FloorPoint from, FloorPoint to, FloorPoint origin) {
  // Corners stay on the open floor: not past the back wall, and on the right not down among
  // the customers who queue from the entrance into the store.
  auto floor = [&](double x, double z) {
    z = std::min(z, origin.z + STORE_BACK - 0.5);
    if (x > origin.x + QUEUE_SIDE) z = std::max(z, origin.z + QUEUE_END);
    return FloorPoint{x, z};
  };
  std::vector<std::vector<FloorPoint>> ways{{to}, {floor(from.x, to.z), to}, {floor(to.x, from.z), to}};
  for (double x : AISLES) ways.push_back({floor(origin.x + x, from.z), floor(origin.x + x, to.z), to});
  for (double z : CROSS_WAYS)
    for (double a : AISLES)
      for (double b : AISLES)
        ways.push_back({floor(origin.x + a, from.z), floor(origin.x + a, origin.z + z), floor(origin.x + b, origin.z + z),
                        floor(origin.x + b, to.z), to});
  return ways;
}

}  // namespace

bool Simulator::TryWalk(FloorPoint from, FloorPoint to) {
  const double timeout = Distance(from, to) / WALK_SPEED + WALK_SLACK;
  char line[96];
  std::snprintf(line, sizeof line, "walk %.2f %.2f %.2f", to.x, to.z, timeout);
  for (const std::string& answer : Execute(line))
    if (answer.find("\"arrived\"") != std::string::npos) return true;
  return false;
}

bool Simulator::WalkTo(FloorPoint from, FloorPoint to, FloorPoint origin) {
  // Cells of the store's own floor: the same trip wherever the store stands.
  const auto key = std::make_pair(Cell({from.x - origin.x, from.z - origin.z}), Cell({to.x - origin.x, to.z - origin.z}));
  const std::vector<std::vector<FloorPoint>> ways = Detours(from, to, origin);
  std::vector<size_t> order;
  if (auto known = routes_.find(key); known != routes_.end()) order.push_back(static_cast<size_t>(known->second));
  for (size_t i = 0; i < ways.size(); ++i) order.push_back(i);
  FloorPoint at = from;
  // Behind the store (past the back door, at the run's start): in through the door first.
  if (from.z > origin.z + STORE_BACK && to.z <= origin.z + STORE_BACK)
    for (FloorPoint leg : WAY_IN)
      if (!done_ && TryWalk(at, leg + origin)) at = leg + origin;
  for (size_t i : order) {
    bool arrived = true;
    for (FloorPoint leg : ways[i]) {
      if (done_ || !TryWalk(at, leg)) {
        arrived = false;
        break;
      }
      at = leg;
    }
    if (done_) return false;
    if (arrived) {
      routes_[key] = static_cast<int>(i);
      return true;
    }
    at = State().player;
  }
  return false;
}

void Simulator::Unstick(FloorPoint at) {
  constexpr double STEP = 2.5;
  for (FloorPoint d : {FloorPoint{0, STEP}, FloorPoint{-STEP, 0}, FloorPoint{STEP, 0}, FloorPoint{0, -STEP}}) {
    if (done_) return;
    TryWalk(at, at + d);
    at = State().player;
  }
}

void Simulator::OnMinuteFrame() {
  if (!onMinute_) return;
  const uint64_t frame = game_->world().time().frameCount;
  StoreView view = StoreView::Parse(runner_->snapshot().Build());
  tracker_.Observe(view);
  const int earned = view.coins - lastCoins_ + tracker_.TakeSpent();
  lastCoins_ = view.coins;
  (*onMinute_)(RowOf(static_cast<int>(frame / FRAMES_PER_MINUTE), view, earned), view);
  if (frame >= endFrame_) done_ = 1;
}

void Simulator::Play(int minutes, const MinuteCallback& onMinute) {
  const uint64_t start = game_->world().time().frameCount;
  endFrame_ = (start / FRAMES_PER_MINUTE + static_cast<uint64_t>(minutes)) * FRAMES_PER_MINUTE;
  if (minutes <= 0) return;
  done_ = 0;
  onMinute_ = &onMinute;
  StoreView view = State();
  lastCoins_ = view.coins;
  tracker_.TakeSpent();
  // Nothing changing for that long is a bot held in place: it steps out of where it is.
  constexpr double STALL_SECONDS = 60;
  auto signature = [](const StoreView& v) {
    return std::make_tuple(v.coins, v.customersServed, v.level, v.hand.size(), v.CrateStock(), v.runActive);
  };
  auto lastSignature = signature(view);
  double lastChange = view.time;
  while (!done_) {
    if (signature(view) != lastSignature) {
      lastSignature = signature(view);
      lastChange = view.time;
    } else if (view.time - lastChange > STALL_SECONDS && !view.sliding) {
      Unstick(view.player);
      lastChange = view.time;
      if (!done_) view = State();
      continue;
    }
    const uint64_t before = game_->world().time().frameCount;
    FloorPoint at = view.player;
    for (const std::string& line : bot_->Next(view)) {
      double x = 0, z = 0, timeout = 0;
      if (!view.sliding && std::sscanf(line.c_str(), "walk %lf %lf %lf", &x, &z, &timeout) == 3 && timeout > 0) {
        if (!WalkTo(at, {x, z}, view.origin)) break;
        at = {x, z};
      } else {
        Execute(line);
      }
      if (done_) break;
    }
    // A decision that ran no frame (a tap the game refused) would be made again for ever.
    if (!done_ && game_->world().time().frameCount == before) Execute("frames 30");
    if (!done_) view = State();
  }
  onMinute_ = nullptr;
}

}  // namespace app::simulate
