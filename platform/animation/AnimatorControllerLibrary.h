#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/animation/AnimatorController.h"

namespace engine {

class World;

// The animator controllers of a world by resource path: "Animation/Character" is read from
// assets/Animation/Character.json once and shared by every figure that uses it.
class AnimatorControllerLibrary {
 public:
  explicit AnimatorControllerLibrary(World& world);

  // Throws std::runtime_error "...no file found - please check the configuration" (the path
  // on the next line) for a missing file, and a message naming the file and field for a bad one.
  AnimatorControllerRef Load(std::string_view path);

  const std::string& assetsRoot() const { return root_; }
  void SetAssetsRoot(std::string root) { root_ = std::move(root); }

 private:
  std::string root_;
  std::unordered_map<std::string, AnimatorControllerRef> controllers_;
};

}  // namespace engine
