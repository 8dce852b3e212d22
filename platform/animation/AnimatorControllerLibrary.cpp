/*
 * Reads a controller's JSON on the first request for its path, parses it and caches it; later
 * requests share that object.
 */
#include "platform/animation/AnimatorControllerLibrary.h"

#include "platform/core/World.h"
#include "platform/resources/ResourceNotFound.h"
#include "platform/resources/Resources.h"

namespace engine {

AnimatorControllerLibrary::AnimatorControllerLibrary(World& world) : world_(world) {}

AnimatorControllerRef AnimatorControllerLibrary::Load(std::string_view path) {
  std::string key(path);
  if (auto it = controllers_.find(key); it != controllers_.end()) return it->second;
  Resources& resources = world_.GetService<Resources>();
  if (!resources.Exists(key + ".json")) throw ResourceNotFound(key);
  AnimatorControllerRef controller = AnimatorController::Parse(resources.LoadText(key + ".json"), key);
  // Reached only once parsing has succeeded, so a path that failed is tried afresh by the next
  // Load.
  controllers_.emplace(std::move(key), controller);
  return controller;
}

}  // namespace engine
