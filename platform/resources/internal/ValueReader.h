#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Template.h"
#include "platform/resources/internal/Json.h"
#include "platform/resources/internal/TemplateTree.h"

namespace engine {
class Resources;
}

namespace engine::resources_internal {

// Where a value is being read: the object its references start from, the words for messages,
// and the way down from the field to the value (list indices, record field indices).
struct ReadContext {
  int node = -1;
  std::string where;
  std::vector<uint32_t> steps;
  std::vector<Template::RefTarget>* refs = nullptr;
};

// Converts JSON into native values of reflected types. References become RefTargets, filled
// in per instance; sprites and materials are loaded through the resources service.
class ValueReader {
 public:
  ValueReader(Resources& resources, const ComponentRegistry& registry, const TemplateTree& tree, std::string file)
      : resources_(resources), registry_(registry), tree_(tree), file_(std::move(file)) {}

  StoredValue Read(const Json& j, const ValueType& type, ReadContext& ctx) const;
  void ReadInto(const Json& j, const ValueType& type, void* out, ReadContext& ctx) const;

 private:
  [[noreturn]] void Fail(const ReadContext& ctx, const std::string& problem) const;
  void ReadInteger(const Json& j, const ValueType& type, void* out, const ReadContext& ctx) const;
  void ReadEnum(const Json& j, const ValueType& type, void* out, const ReadContext& ctx) const;
  void ReadRef(const Json& j, const ValueType& type, ReadContext& ctx) const;
  void ReadList(const Json& j, const ValueType& type, void* out, ReadContext& ctx) const;
  void ReadRecord(const Json& j, const ValueType& type, void* out, ReadContext& ctx) const;
  int FindComponent(int node, const ValueType& refType, const ComponentType* wanted) const;

  Resources& resources_;
  const ComponentRegistry& registry_;
  const TemplateTree& tree_;
  std::string file_;
};

}  // namespace engine::resources_internal
