/*
 * Packs level starts and ends into named events. Both pass through Send, which stamps the world's
 * game time itself, so callers need not fill in that field.
 */
#include "platform/analytics/Analytics.h"

#include "platform/core/World.h"

namespace engine {

void Analytics::LevelStarted(std::string_view level) {
  Send({LEVEL_STARTED, {{"level", std::string(level)}}});
}

void Analytics::LevelFinished(bool completed, float score, std::string_view level) {
  Send({LEVEL_FINISHED, {{"completed", completed}, {"score", static_cast<double>(score)}, {"level", std::string(level)}}});
}

void Analytics::Send(AnalyticsEvent event) {
  if (!sink_) return;
  event.gameTime = world_.time().time;
  sink_->Record(event);
}

}  // namespace engine
