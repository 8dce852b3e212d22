#pragma once

#include "platform/analytics/AnalyticsEvent.h"

namespace engine {

// Where analytics events go: a file, memory for tests, or a remote service one day.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Record(const AnalyticsEvent& event) = 0;
};

}  // namespace engine
