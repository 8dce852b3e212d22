#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Template.h"
#include "platform/resources/internal/Json.h"
#include "platform/resources/internal/TemplateTree.h"
#include "platform/resources/internal/ValueReader.h"

namespace engine {

class Resources;

// Turns one template file into a Template. The file is read in three passes: the object tree
// (nested templates expanded in place), then the overrides of nested instances (which may
// rename objects), then the fields of this file's own components, so that every relative path
// sees the whole tree with its final names.
class TemplateParser {
 public:
  TemplateParser(Resources& resources, const ComponentRegistry& registry, std::string path);

  std::shared_ptr<Template> Parse(const resources_internal::Json& document);

 private:
  using Json = resources_internal::Json;
  struct PendingComponent {
    int node;
    int component;
    const Json* fields;
  };
  struct PendingOverrides {
    int instanceRoot;
    std::string templatePath;
    const Json* overrides;
  };

  // A plain object or a nested instance; `defaultName` serves a plain object without a name.
  int AddObject(const Json& j, int parent, const std::string& where, std::string defaultName);
  int AddInstance(const Json& j, int parent, const std::string& where);
  void ReadObjectProperties(const Json& j, Template::Node& node, const std::string& where);
  void ReadTransform(const Json& j, Template::Node& node, const std::string& where);
  void AddComponents(const Json& j, int node);
  void AddChildren(const Json& j, int node);
  void ReadComponentFields(const PendingComponent& pending);
  void ApplyOverrides(const PendingOverrides& pending);
  void ApplyOverride(const Json& o, const PendingOverrides& pending, const std::string& where);
  void SetField(Template::ComponentSpec& spec, const FieldInfo& field, const Json& value, int node,
                std::string where);
  std::string ObjectWhere(int node) const;
  [[noreturn]] void Fail(const std::string& detail) const;

  Resources& resources_;
  const ComponentRegistry& registry_;
  std::string file_;
  std::shared_ptr<Template> tpl_;
  resources_internal::TemplateTree tree_;
  resources_internal::ValueReader reader_;
  std::vector<PendingComponent> pendingComponents_;
  std::vector<PendingOverrides> pendingOverrides_;
};

}  // namespace engine
