#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/ValueKind.h"

namespace engine {

class Component;
class Entity;
class GameObject;

// One C++ type a field can hold, with the few operations a loader needs to build values of it
// without knowing the type at compile time. Made and owned by the ComponentRegistry; the
// loader only reads it.
struct ValueType {
  ValueKind kind = ValueKind::Bool;
  std::type_index type = typeid(void);
  std::string name;         // the registered name of an enum or a record
  bool registered = false;  // enums and records: RegisterEnum / RegisterStruct has run

  // Every type: a value on the heap, made with its default constructor.
  void* (*create)() = nullptr;
  void (*destroy)(void* value) = nullptr;
  void (*copy)(void* to, const void* from) = nullptr;

  // Integer and Enum: the range of the underlying C++ type, and conversions to and from it.
  int64_t minInteger = 0;
  int64_t maxInteger = 0;
  void (*assignInteger)(void* value, int64_t number) = nullptr;
  int64_t (*readInteger)(const void* value) = nullptr;
  // Real.
  void (*assignReal)(void* value, double number) = nullptr;
  double (*readReal)(const void* value) = nullptr;

  // Enum: its cases, in the order they were registered.
  std::vector<std::pair<std::string, int64_t>> enumerators;

  // List.
  const ValueType* element = nullptr;
  size_t (*size)(const void* list) = nullptr;
  void (*resize)(void* list, size_t count) = nullptr;
  void* (*at)(void* list, size_t index) = nullptr;

  // Record.
  std::vector<FieldInfo> fields;

  // ObjectRef: store an object in the Ref<GameObject> at `ref`. ComponentRef: store a
  // component in the Ref<T> at `ref`; `accepts` tells whether a component is a T.
  void (*assignObject)(void* ref, GameObject* target) = nullptr;
  void (*assignComponent)(void* ref, Component* target) = nullptr;
  bool (*accepts)(const Component& candidate) = nullptr;
  // ObjectRef and ComponentRef: what the Ref at `ref` points at now, or null (a copy of an
  // object hierarchy re-points references inside it).
  Entity* (*readEntity)(const void* ref) = nullptr;

  const FieldInfo* FindField(std::string_view fieldName) const;
  // The enum case of this name; false when there is none.
  bool FindEnumerator(std::string_view caseName, int64_t& number) const;
  // The name of an enum case; empty when the number is not one of them.
  std::string_view EnumeratorName(int64_t number) const;
};

}  // namespace engine
