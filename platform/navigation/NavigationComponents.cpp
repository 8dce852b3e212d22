/*
 * Registers the navigation components with the names under which their values are read and
 * written. The surface's build settings sit in a nested struct, so two templates turn each member
 * pointer into a getter and setter on the surface. The floor exposes its fields directly, and the
 * agent goes through its accessors.
 */
#include "platform/navigation/NavigationComponents.h"

#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationFloor.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/reflect/ComponentRegistry.h"

namespace engine {

namespace {

// A setting of the surface's build, seen by data files as a field of the surface itself.
template <class F>
auto SurfaceSetting(F NavigationBuildSettings::*member) {
  // Both lambdas copy the member pointer, so they stay valid after this returns. The setter only
  // stores the value; it starts no rebuild.
  return std::make_pair([member](const NavigationSurface& s) { return s.settings.*member; },
                        [member](NavigationSurface& s, const F& v) { s.settings.*member = v; });
}

// F follows from the member: int for tileSize, float for the other settings.
template <class F>
void AddSurfaceSetting(TypeBuilder<NavigationSurface>& type, const char* name, F NavigationBuildSettings::*member) {
  auto [get, set] = SurfaceSetting(member);
  type.Property(name, get, set);
}

}  // namespace

void RegisterNavigationComponents(ComponentRegistry& registry) {
  auto surface = registry.Register<NavigationSurface>("NavigationSurface");
  AddSurfaceSetting(surface, "agentRadius", &NavigationBuildSettings::agentRadius);
  AddSurfaceSetting(surface, "agentHeight", &NavigationBuildSettings::agentHeight);
  AddSurfaceSetting(surface, "agentClimb", &NavigationBuildSettings::agentClimb);
  AddSurfaceSetting(surface, "agentSlope", &NavigationBuildSettings::agentSlope);
  AddSurfaceSetting(surface, "voxelSize", &NavigationBuildSettings::voxelSize);
  AddSurfaceSetting(surface, "voxelHeight", &NavigationBuildSettings::voxelHeight);
  AddSurfaceSetting(surface, "tileSize", &NavigationBuildSettings::tileSize);

  registry.Register<NavigationFloor>("NavigationFloor")
      .Field("center", &NavigationFloor::center)
      .Field("size", &NavigationFloor::size);

  // Loaded values pass through the setters and their limits: a radius of 0 becomes 0.01 and a
  // negative speed 0. The destination and the stopped state are not registered.
  registry.Register<NavigationAgent>("NavigationAgent")
      .Property("speed", &NavigationAgent::speed, &NavigationAgent::SetSpeed)
      .Property("acceleration", &NavigationAgent::acceleration, &NavigationAgent::SetAcceleration)
      .Property("angularSpeed", &NavigationAgent::angularSpeed, &NavigationAgent::SetAngularSpeed)
      .Property("stoppingDistance", &NavigationAgent::stoppingDistance, &NavigationAgent::SetStoppingDistance)
      .Property("radius", &NavigationAgent::radius, &NavigationAgent::SetRadius)
      .Property("height", &NavigationAgent::height, &NavigationAgent::SetHeight)
      .Property("baseOffset", &NavigationAgent::baseOffset, &NavigationAgent::SetBaseOffset);
}

}  // namespace engine
