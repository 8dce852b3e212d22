#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/simulate/StoreView.h"

namespace app::simulate {

// How a bot plays. Every policy sees the store only through the state snapshot and acts only
// with protocol commands (walk, wait, tap), as a script or a player would.
enum class BotKind { Greedy, Stocker, Idle, Random };

std::optional<BotKind> BotKindNamed(std::string_view name);
const char* BotKindName(BotKind kind);

class BotPolicy {
 public:
  virtual ~BotPolicy() = default;
  // The next protocol lines to play, decided on the state now. Never empty.
  virtual std::vector<std::string> Next(const StoreView& state) = 0;
};

// `seed` drives the random policy's choices (and only those): the same seed plays the same.
std::unique_ptr<BotPolicy> MakeBot(BotKind kind, uint64_t seed);

}  // namespace app::simulate
