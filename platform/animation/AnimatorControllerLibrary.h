#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/animation/AnimatorController.h"

namespace engine {

class World;

// The animator controllers of a world by resource path: "Animation/Character" is read from
// Animation/Character.json of the world's Resources once and shared by every figure using it.
class AnimatorControllerLibrary {
 public:
  explicit AnimatorControllerLibrary(World& world);

  // Throws ResourceNotFound for a missing file and DataError naming the file and the field for
  // a bad one.
  AnimatorControllerRef Load(std::string_view path);

 private:
  World& world_;
  std::unordered_map<std::string, AnimatorControllerRef> controllers_;
};

}  // namespace engine
