#pragma once

namespace engine {

// What a field holds, as far as a data file is concerned.
enum class ValueKind {
  Bool,
  Integer,       // any integral type but bool
  Real,          // float or double
  String,        // also resource paths kept as text
  Enum,          // by name or by number
  Vector2,
  Vector3,
  Quaternion,    // Euler degrees in data
  Color,         // "#RRGGBB[AA]" or [r, g, b, a]
  ObjectRef,     // Ref<GameObject>: a relative path inside the same template
  ComponentRef,  // Ref<T> of a component: "Path" or "Path:ComponentType"
  Sprite,        // SpriteRef: a resource path
  Material,      // MaterialRef: a resource path
  List,          // std::vector<T>
  Record,        // a struct registered with RegisterStruct
};

// A field type that data files give as a resource path (a sprite, a material). The library
// that owns the type specialises this beside it, so reflection needs none of those libraries;
// since the specialisation sits with the type, every field of that type sees it.
template <class F>
struct ResourceValueKind {
  static constexpr bool resource = false;
};

}  // namespace engine
