#pragma once

#include <memory>
#include <string_view>

#include "platform/analytics/AnalyticsSink.h"

namespace engine {

class World;

// The analytics service of a world: the game reports level starts and ends here, and the
// platform decides where the events go (a file of JSON lines, memory in tests). With no sink
// set, events are dropped.
class Analytics {
 public:
  static constexpr const char* LEVEL_STARTED = "level_started";
  static constexpr const char* LEVEL_FINISHED = "level_finished";

  explicit Analytics(World& world) : world_(world) {}

  void SetSink(std::shared_ptr<AnalyticsSink> sink) { sink_ = std::move(sink); }

  // `level` is the level number as decimal text.
  void LevelStarted(std::string_view level);
  void LevelFinished(bool completed, float score, std::string_view level);

 private:
  void Send(AnalyticsEvent event);

  World& world_;
  std::shared_ptr<AnalyticsSink> sink_;
};

}  // namespace engine
