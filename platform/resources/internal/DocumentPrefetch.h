#pragma once

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/resources/internal/Json.h"

namespace engine::resources_internal {

// Data files read and parsed on helper threads ahead of their use: a start-up that names many
// templates at once parses them side by side, and what it needs last parses while it works on
// what it needs first. Parsing is all a helper does; what the document means is read later, on
// the loading thread, exactly as for a file that was not fetched ahead.
class DocumentPrefetch {
 public:
  DocumentPrefetch() = default;
  DocumentPrefetch(const DocumentPrefetch&) = delete;
  DocumentPrefetch& operator=(const DocumentPrefetch&) = delete;

  // `files` pairs the name errors use ("Prefabs/Player/Player.json") with the file to read.
  // A name already waiting is not fetched again.
  void Fetch(const std::vector<std::pair<std::string, std::filesystem::path>>& files);
  // The document fetched for `name`, waiting for it if need be, handed out once; nothing when
  // none was fetched. A file that could not be read or parsed throws its DataError here.
  std::optional<Json> Take(const std::string& name);

 private:
  std::unordered_map<std::string, std::future<Json>> documents_;
  // Last, so they are joined before the documents they fill are dropped.
  std::vector<std::jthread> helpers_;
};

}  // namespace engine::resources_internal
