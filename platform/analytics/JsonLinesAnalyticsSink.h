#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/analytics/AnalyticsSink.h"

namespace engine {

// Appends each event as one line of JSON to a file:
//   {"event":"level_finished","completed":true,"score":1.0,"level":"3","time":12.5,"utc":"..."}
// The file and its folder are created on the first event, so a session that reports nothing
// leaves no file behind. A file that cannot be written costs one message on standard error;
// the events are dropped then, as analytics must never stop the game.
class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  explicit JsonLinesAnalyticsSink(std::filesystem::path path);
  // <state home>/aisle-runner/analytics.jsonl (see UserFolders).
  static std::filesystem::path DefaultFile();

  void Record(const AnalyticsEvent& event) override;
  const std::filesystem::path& path() const { return path_; }

 private:
  bool EnsureOpen();

  std::filesystem::path path_;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace engine
