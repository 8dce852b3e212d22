/*
 * Defines the component types that the resource tests load, copy and inspect, and registers them
 * under the names that data files use. Holder receives values, Marker is something to point at,
 * and Seeker notes what it can see when it wakes. RegisterTestComponents must run before a
 * template is loaded, and the fixture does this in its constructor.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/reflect/ComponentRegistry.h"

namespace testcomponents {

using namespace engine;

// The values are 0, 4 and 5. The gap lets tests tell a valid number from one that merely lies in
// range.
enum class Kind { Meat, Fruit = 4, Drink };

struct Waypoint {
  std::string label;
  float wait = 0;
  Ref<GameObject> spot;
};

// Declared early because Holder has a Ref<Marker> and Marker is defined after it.
class Marker;

// Holds one field of each kind a data file can set.
class Holder : public Component {
 public:
  bool flag = false;
  int count = 0;
  uint8_t small = 0;
  float speed = 0;
  double precise = 0;
  std::string label;
  Kind kind = Kind::Meat;
  std::vector<Kind> kinds;
  Vector2 size2{};
  Vector3 offset{};
  Quaternion turn{};
  Color tint = Color::White();
  std::vector<int> numbers;
  std::vector<Waypoint> route;
  Ref<GameObject> target;
  Ref<Marker> marker;
  Ref<Component> anyComponent;
  std::vector<Ref<GameObject>> points;
  SpriteRef icon;
  MaterialRef material;

  float volume() const { return volume_; }
  void SetVolume(float v) { volume_ = v; }

 private:
  // Private, so data reaches it through the registered property. The default of 1 differs from the
  // 0.25 used in tests, which shows that the setter ran.
  float volume_ = 1;
};

// A tag component that other fields point at.
class Marker : public Component {
 public:
  int id = 0;
};

class SpecialMarker : public Marker {};

// Records, in Awake, what a component can see of its instance at that moment.
class Seeker : public Component {
 public:
  Ref<GameObject> friendObject;
  // -1 means that no Marker was found, or that Awake has not run yet.
  int seenMarkerId = -1;
  bool friendWasSet = false;
  int friendChildren = -1;
  int awakeCalls = 0;

 protected:
  void Awake() override {
    ++awakeCalls;
    if (auto* m = GetComponent<Marker>()) seenMarkerId = m->id;
    friendWasSet = friendObject.IsValid();
    // The child count is read through the reference, so it stays at -1 when the reference is not
    // set.
    if (friendWasSet) friendChildren = friendObject->transform().childCount();
  }
};

// A member left out here, such as Seeker's counters, cannot be set from a file.
inline void RegisterTestComponents(ComponentRegistry& registry) {
  registry.RegisterEnum<Kind>("Kind", {{"Meat", Kind::Meat}, {"Fruit", Kind::Fruit}, {"Drink", Kind::Drink}});
  registry.RegisterStruct<Waypoint>("Waypoint")
      .Field("label", &Waypoint::label)
      .Field("wait", &Waypoint::wait)
      .Field("spot", &Waypoint::spot);
  registry.Register<Holder>("Holder")
      .Field("flag", &Holder::flag)
      .Field("count", &Holder::count)
      .Field("small", &Holder::small)
      .Field("speed", &Holder::speed)
      .Field("precise", &Holder::precise)
      .Field("label", &Holder::label)
      .Field("kind", &Holder::kind)
      .Field("kinds", &Holder::kinds)
      .Field("size2", &Holder::size2)
      .Field("offset", &Holder::offset)
      .Field("turn", &Holder::turn)
      .Field("tint", &Holder::tint)
      .Field("numbers", &Holder::numbers)
      .Field("route", &Holder::route)
      .Field("target", &Holder::target)
      .Field("marker", &Holder::marker)
      .Field("anyComponent", &Holder::anyComponent)
      .Field("points", &Holder::points)
      .Field("icon", &Holder::icon)
      .Field("material", &Holder::material)
      .Property("volume", &Holder::volume, &Holder::SetVolume);
  registry.Register<Marker>("Marker").Field("id", &Marker::id);
  // Adds no fields of its own; Inherits makes Marker's id available under this name.
  registry.Register<SpecialMarker>("SpecialMarker").Inherits<Marker>();
  registry.Register<Seeker>("Seeker").Field("friendObject", &Seeker::friendObject);
}

}  // namespace testcomponents
