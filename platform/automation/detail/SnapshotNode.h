#pragma once

// Inside the automation service only: the JSON behind a snapshot.
#include <nlohmann/json.hpp>

namespace engine {

struct SnapshotNode {
  nlohmann::ordered_json value;
};

// One line of JSON; text that is not valid UTF-8 is written with replacement characters
// rather than failing the answer.
inline std::string DumpLine(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
