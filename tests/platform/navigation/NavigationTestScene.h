#pragma once

#include "platform/core/World.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationFloor.h"
#include "platform/navigation/NavigationService.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/physics/BoxCollider.h"

namespace engine::test {

constexpr float FRAME = 1.0f / 60.0f;

// A store in miniature: a surface object holding floors (top at y = 0) and box obstacles.
// Agents stand at the scene root, not under the surface, as the people of the game do.
struct NavigationTestScene {
  World world;
  GameObject* root = world.CreateObject("Idle");
  NavigationSurface* surface = root->AddComponent<NavigationSurface>();

  NavigationTestScene() { surface->settings.agentRadius = 0.3f; }

  NavigationService& service() { return world.GetService<NavigationService>(); }

  // A floor of its own size, 0.2 thick, its top at the height of `topCenter`.
  GameObject* AddFloor(Vector3 topCenter, float sizeX, float sizeZ) {
    GameObject* o = world.CreateObject("Floor", &root->transform());
    o->transform().SetPosition(topCenter - Vector3{0, 0.1f, 0});
    auto* floor = o->AddComponent<NavigationFloor>();
    floor->size = {sizeX, 0.2f, sizeZ};
    return o;
  }

  // A solid box standing on the floor.
  GameObject* AddBox(Vector3 footCenter, Vector3 size) {
    GameObject* o = world.CreateObject("Box", &root->transform());
    o->transform().SetPosition(footCenter + Vector3{0, size.y * 0.5f, 0});
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }

  NavigationAgent* AddAgent(Vector3 position, float speed = 3.0f) {
    GameObject* o = world.CreateObject("Agent");
    o->transform().SetPosition(position);
    auto* agent = o->AddComponent<NavigationAgent>();
    agent->SetRadius(0.3f);
    agent->SetSpeed(speed);
    return agent;
  }

  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / FRAME + 0.5f); i < n; ++i) world.Frame(FRAME);
  }
  // Runs until `done` holds or the time is up; false on time-out.
  template <class F>
  bool RunUntil(float seconds, F done) {
    for (int i = 0, n = static_cast<int>(seconds / FRAME + 0.5f); i < n; ++i) {
      world.Frame(FRAME);
      if (done()) return true;
    }
    return false;
  }
};

inline float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

}  // namespace engine::test
