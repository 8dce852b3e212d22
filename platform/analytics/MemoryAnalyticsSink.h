#pragma once

#include <vector>

#include "platform/analytics/AnalyticsSink.h"

namespace engine {

// Keeps every event, so tests can read back what the game reported.
class MemoryAnalyticsSink : public AnalyticsSink {
 public:
  void Record(const AnalyticsEvent& event) override { events_.push_back(event); }
  const std::vector<AnalyticsEvent>& events() const { return events_; }

 private:
  std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
