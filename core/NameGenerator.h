#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

// Distinct, oddly capitalised names from the word list "Util/EnemyNames". One per world,
// made on first use, so two games in one process draw from their own generators.
class NameGenerator {
 public:
  static constexpr const char* NAMES_PATH = "Util/EnemyNames";

  static NameGenerator& Of(engine::World& world);
  explicit NameGenerator(engine::World& world);

  // `count` distinct names, or every distinct one when the list holds fewer.
  std::vector<std::string> GetRandomEnemyNames(int count);
  // A name's letters as the draw `k` (0 to 9) says: alternating case, upper, as is, lower.
  static std::string Formatted(const std::string& name, int k);

  std::vector<std::string> names;

 private:
  engine::World& world_;
};

}  // namespace game
