/*
 * Writes analytics events as JSON lines, opening the file lazily. Record asks EnsureOpen first,
 * then builds, writes and flushes one line; the first failed open turns later calls into no-ops.
 */
#include "platform/analytics/JsonLinesAnalyticsSink.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/storage/UserFolders.h"

namespace engine {

namespace {

std::string UtcNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path JsonLinesAnalyticsSink::DefaultFile() {
  return UserFolders::StateHome() / "aisle-runner" / "analytics.jsonl";
}

// `failed_` is sticky: after one failure the path is not tried again, so the message appears once.
// The folder error is ignored because the open that follows fails as well if the folder is
// missing.
bool JsonLinesAnalyticsSink::EnsureOpen() {
  if (out_.is_open()) return true;
  if (failed_) return false;
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  out_.open(path_, std::ios::app | std::ios::binary);
  if (!out_.is_open()) {
    failed_ = true;
    std::fprintf(stderr, "aisle-runner: cannot write analytics to %s; its events are dropped\n", path_.c_str());
    return false;
  }
  return true;
}

// The ordered JSON type keeps keys in insertion order. Invalid UTF-8 is replaced on dumping, since
// the default handler would throw.
void JsonLinesAnalyticsSink::Record(const AnalyticsEvent& event) {
  if (!EnsureOpen()) return;
  nlohmann::ordered_json line;
  line["event"] = event.name;
  for (auto& [key, value] : event.properties) std::visit([&](auto& v) { line[key] = v; }, value);
  line["time"] = event.gameTime;
  line["utc"] = UtcNow();
  // One write per line, flushed, so a killed game leaves whole lines only.
  out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  out_.flush();
}

}  // namespace engine
