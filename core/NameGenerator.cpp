/*
 * Turns a text resource into a list of names once, at construction, and later draws random samples
 * from that list. A request picks raw names with the world's random generator, rejects those
 * already picked, and passes each accepted one through the formatter with a second draw that
 * chooses its capitalisation.
 */
#include "core/NameGenerator.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/GameTypes.h"
#include "platform/resources/Resources.h"

namespace game {

namespace {

constexpr int FORMAT_DRAWS = 10;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

NameGenerator& NameGenerator::Of(engine::World& world) { return world.GetService<NameGenerator>(); }

NameGenerator::NameGenerator(engine::World& world)
    : names(SplitLines(world.GetService<engine::Resources>().LoadText(NAMES_PATH))), world_(world) {}

// The case follows the position in the original name, spaces included, because spaces are removed
// only afterwards: "al bo" with k = 0 becomes "Al bO" and then "AlbO". Draws 2 to 5 leave the
// letters as they are.
std::string NameGenerator::Formatted(const std::string& name, int k) {
  std::string out = name;
  for (size_t i = 0; i < out.size(); ++i) {
    // toupper and tolower need a value in unsigned char range; a negative char would be undefined
    // behaviour.
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (k == 0) {
      out[i] = static_cast<char>(i % 2 == 0 ? std::toupper(c) : std::tolower(c));
    } else if (k == 1) {
      out[i] = static_cast<char>(std::toupper(c));
    } else if (k >= 6) {
      out[i] = static_cast<char>(std::tolower(c));
    }
  }
  out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
  return out;
}

std::vector<std::string> NameGenerator::GetRandomEnemyNames(int count) {
  // Drawing until an unseen name comes up never ends once every distinct name is taken.
  const std::set<std::string> distinct(names.begin(), names.end());
  const int available = static_cast<int>(distinct.size());
  // A negative count becomes 0 and gives an empty result.
  const int wanted = std::clamp(count, 0, available);
  auto& random = world_.random();
  std::set<std::string> picked;
  std::vector<std::string> result;
  while (static_cast<int>(result.size()) < wanted) {
    const std::string& name = names[static_cast<size_t>(random.Range(0, static_cast<int>(names.size())))];
    // Uniqueness is tested on the raw name, before formatting changes it.
    if (!picked.insert(name).second) continue;
    result.push_back(Formatted(name, random.Range(0, FORMAT_DRAWS)));
  }
  return result;
}

}  // namespace game
