#include "platform/animation/AnimatorControllerLibrary.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

AnimatorControllerLibrary::AnimatorControllerLibrary(World& /*world*/) : root_(AR_DEFAULT_ASSETS) {}

AnimatorControllerRef AnimatorControllerLibrary::Load(std::string_view path) {
  std::string key(path);
  if (auto it = controllers_.find(key); it != controllers_.end()) return it->second;
  std::ifstream file(root_ + "/" + key + ".json", std::ios::binary);
  if (!file) throw std::runtime_error("...no file found - please check the configuration\n" + key);
  std::ostringstream text;
  text << file.rdbuf();
  AnimatorControllerRef controller = AnimatorController::Parse(text.str(), key);
  controllers_.emplace(std::move(key), controller);
  return controller;
}

}  // namespace engine
