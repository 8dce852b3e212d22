#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/SnapshotWriter.h"

namespace engine {

// The state snapshot of the headless runner: one JSON object whose fields come from whoever
// registered them (the runner's frame, time, seed and hash first, then the game's own), in
// the order they registered.
class SnapshotBuilder {
 public:
  using Fields = std::function<void(SnapshotWriter&)>;

  void Add(Fields fields) { contributors_.push_back(std::move(fields)); }
  // The snapshot as one line of JSON, without the line break.
  std::string Build() const;

 private:
  std::vector<Fields> contributors_;
};

}  // namespace engine
