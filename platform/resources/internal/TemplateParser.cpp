/*
 * Turns one JSON document into a flat Template in two passes. The first walks the objects, appends
 * their nodes to the template's list through tree_, and copies nested templates in already
 * expanded. Overrides and component fields are only queued on the way, as pointers into the
 * document, because a reference may name an object that comes later in the file. Parse then works
 * through both queues against the complete tree and seals the result. The document must therefore
 * stay alive and unchanged until Parse returns.
 */
#include "platform/resources/internal/TemplateParser.h"

#include "platform/resources/DataError.h"
#include "platform/resources/ResourceNotFound.h"
#include "platform/resources/Resources.h"

namespace engine {

using namespace resources_internal;

namespace {

// "Prefabs/Player/Player" gives "Player"; a path without a slash is its own name.
std::string DefaultRootName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// file_ must be built before tpl_, which moves `path` away; tree_ needs tpl_'s node list, and
// reader_ needs tree_ and file_. That order comes from the member declarations in the class, not
// from this list.
TemplateParser::TemplateParser(Resources& resources, const ComponentRegistry& registry, std::string path)
    : resources_(resources),
      registry_(registry),
      file_(path + ".json"),
      tpl_(std::make_shared<Template>(std::move(path))),
      tree_(tpl_->nodes_),
      reader_(resources, registry, tree_, file_) {}

std::shared_ptr<Template> TemplateParser::Parse(const Json& document) {
  if (!document.is_object()) Fail("a template is one JSON object, its root");
  AddObject(document, -1, "the root object", DefaultRootName(tpl_->path()));
  // Overrides go first, so names they change are in place before this file's own references are
  // read. It also means that a field given in a "components" entry beats an override of the same
  // field.
  for (const PendingOverrides& pending : pendingOverrides_) ApplyOverrides(pending);
  for (const PendingComponent& pending : pendingComponents_) ReadComponentFields(pending);
  // Last, since the component numbering is right only while no node or component is added after
  // it.
  tpl_->Seal();
  return tpl_;
}

// Never returns, and callers count on that: after a failed lookup they use the pointer without
// another check.
void TemplateParser::Fail(const std::string& detail) const { throw DataError(file_, detail); }

std::string TemplateParser::ObjectWhere(int node) const { return "object " + Quoted(tree_.ObjectPath(node)); }

// ---------------------------------------------------------------------------------------------
// The object tree

int TemplateParser::AddObject(const Json& j, int parent, const std::string& where, std::string defaultName) {
  if (!j.is_object()) Fail(where + ": expected an object");
  // defaultName is dropped here: an instance keeps the nested root's name unless the entry gives
  // its own. The root object may be an instance as well, with parent -1.
  if (j.contains("template")) return AddInstance(j, parent, where);
  CheckKeys(j, {"name", "tag", "active", "transform", "components", "children"}, file_, where);
  Template::Node node;
  node.name = std::move(defaultName);
  node.parent = parent;
  ReadObjectProperties(j, node, where);
  // The node goes in before its components and children, so a parent's index is lower than its
  // children's. From here on it is addressed by index, because adding more nodes may move the
  // list.
  int index = tree_.Add(std::move(node));
  if (j.contains("components")) AddComponents(j["components"], index);
  if (j.contains("children")) AddChildren(j["children"], index);
  return index;
}

int TemplateParser::AddInstance(const Json& j, int parent, const std::string& where) {
  CheckKeys(j, {"template", "name", "tag", "active", "transform", "overrides", "components", "children"}, file_,
            where);
  if (!j["template"].is_string()) Fail(where + ": \"template\" must be a resource path");
  std::string path = j["template"].get<std::string>();
  TemplateRef nested;
  try {
    nested = resources_.LoadTemplate(path);
  } catch (const ResourceNotFound&) {
    Fail(where + ": nested template " + Quoted(path) + " not found");
  }
  // Copy the nested template's objects in; their parents and references shift by `base`.
  int base = tree_.size();
  for (const Template::Node& source : nested->nodes()) {
    Template::Node node = source;
    // With base 3, the nested root (parent -1) is hung under `parent`, and a node whose parent was
    // 1 now has parent 4.
    node.parent = source.parent < 0 ? parent : source.parent + base;
    // Copied fields share their stored values with the nested template, but each copy has its own
    // refs, so shifting them leaves the nested template as it was. A target at node 2 becomes 5
    // when base is 3.
    for (auto& component : node.components)
      for (auto& field : component.fields)
        for (auto& ref : field.refs) ref.node += base;
    tree_.Add(std::move(node));
  }
  // Lays the entry's own properties over the nested root's; those it leaves out keep the nested
  // values.
  ReadObjectProperties(j, tree_.at(base), where);
  if (j.contains("components")) AddComponents(j["components"], base);
  if (j.contains("children")) AddChildren(j["children"], base);
  if (j.contains("overrides")) {
    if (!j["overrides"].is_array()) Fail(ObjectWhere(base) + ": \"overrides\" must be a list");
    // Queued after the added children, so overrides of instances inside this one are applied
    // earlier, and where both set the same thing this outer one wins.
    pendingOverrides_.push_back({base, path, &j["overrides"]});
  }
  return base;
}

// Writes only the properties that are present. That lets it serve a new node, a copied nested root
// and an override of a single property alike.
void TemplateParser::ReadObjectProperties(const Json& j, Template::Node& node, const std::string& where) {
  if (j.contains("name")) {
    if (!j["name"].is_string()) Fail(where + ": \"name\" must be a string");
    node.name = j["name"].get<std::string>();
  }
  if (j.contains("tag")) {
    if (!j["tag"].is_string()) Fail(where + ": \"tag\" must be a string");
    node.tag = j["tag"].get<std::string>();
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) Fail(where + ": \"active\" must be true or false");
    node.active = j["active"].get<bool>();
  }
  if (j.contains("transform")) ReadTransform(j["transform"], node, where);
}

// Parts that are left out keep their value, so an override of "position" does not disturb rotation
// or scale.
void TemplateParser::ReadTransform(const Json& j, Template::Node& node, const std::string& where) {
  if (!j.is_object()) Fail(where + ": \"transform\" must be an object");
  CheckKeys(j, {"position", "rotation", "scale"}, file_, where + ", transform");
  if (j.contains("position") && !ReadVector3(j["position"], node.position))
    Fail(where + ": transform position: expected [x, y, z]");
  if (j.contains("rotation")) {
    Vector3 euler;
    if (!ReadVector3(j["rotation"], euler)) Fail(where + ": transform rotation: expected Euler degrees [x, y, z]");
    node.rotation = Quaternion::Euler(euler);
  }
  if (j.contains("scale")) {
    const Json& s = j["scale"];
    // A single number scales evenly: 2 becomes (2, 2, 2).
    if (s.is_number())
      node.scale = Vector3::One() * s.get<float>();
    else if (!ReadVector3(s, node.scale))
      Fail(where + ": transform scale: expected [x, y, z] or a number");
  }
}

void TemplateParser::AddComponents(const Json& j, int node) {
  if (!j.is_array()) Fail(ObjectWhere(node) + ": \"components\" must be a list");
  for (const Json& c : j) {
    // Rebuilt for each component, because the component's name is appended to it below.
    std::string where = ObjectWhere(node);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      Fail(where + ": a component is an object with a \"type\"");
    const std::string& typeName = c["type"].get_ref<const std::string&>();
    where += ", component " + Quoted(typeName);
    CheckKeys(c, {"type", "enabled", "fields"}, file_, where);
    Template::ComponentSpec spec;
    spec.type = registry_.Find(typeName);
    if (!spec.type) Fail(ObjectWhere(node) + ": unknown component type " + Quoted(typeName));
    if (c.contains("enabled")) {
      if (!c["enabled"].is_boolean()) Fail(where + ": \"enabled\" must be true or false");
      spec.enabled = c["enabled"].get<bool>();
    }
    auto& components = tree_.at(node).components;
    components.push_back(std::move(spec));
    if (c.contains("fields")) {
      if (!c["fields"].is_object()) Fail(where + ": \"fields\" must be an object");
      // Queued by node and component index, not by address: both lists can still grow and move
      // their elements. An entry without "fields" needs no second visit.
      pendingComponents_.push_back({node, static_cast<int>(components.size()) - 1, &c["fields"]});
    }
  }
}

// Each child's whole subtree is added before the next child, which gives the node list its
// depth-first order.
void TemplateParser::AddChildren(const Json& j, int node) {
  if (!j.is_array()) Fail(ObjectWhere(node) + ": \"children\" must be a list");
  for (size_t i = 0; i < j.size(); ++i)
    AddObject(j[i], node, ObjectWhere(node) + ", child " + std::to_string(i), "GameObject");
}

// ---------------------------------------------------------------------------------------------
// Fields and overrides

void TemplateParser::SetField(Template::ComponentSpec& spec, const FieldInfo& field, const Json& value, int node,
                              std::string where) {
  Template::Field result;
  result.info = &field;
  ReadContext ctx;
  // References in the value are resolved from this object, the owner of the component.
  ctx.node = node;
  ctx.where = std::move(where);
  ctx.refs = &result.refs;
  result.value = reader_.Read(value, *field.type, ctx);
  // Setting a field again replaces its entry, value and refs together, so a component holds at
  // most one entry per field. Replacing also matters for copied nodes: writing into the old value
  // would change it for the nested template that shares it.
  for (Template::Field& existing : spec.fields)
    if (existing.info == &field) {
      existing = std::move(result);
      return;
    }
  spec.fields.push_back(std::move(result));
}

void TemplateParser::ReadComponentFields(const PendingComponent& pending) {
  // Holding this reference is fine in the second pass: nodes and components are no longer added,
  // and SetField changes only the field list inside the spec.
  Template::ComponentSpec& spec = tree_.at(pending.node).components[pending.component];
  std::string where = ObjectWhere(pending.node) + ", component " + Quoted(spec.type->name());
  for (auto it = pending.fields->begin(); it != pending.fields->end(); ++it) {
    const FieldInfo* field = spec.type->FindField(it.key());
    if (!field) Fail(where + ": unknown field " + Quoted(it.key()));
    SetField(spec, *field, it.value(), pending.node, where + ", field " + Quoted(it.key()));
  }
}

void TemplateParser::ApplyOverrides(const PendingOverrides& pending) {
  const Json& list = *pending.overrides;
  // Applied in file order, so the later of two overrides of one field wins. An override that
  // renames an object also changes the path by which later ones reach it.
  for (size_t i = 0; i < list.size(); ++i)
    ApplyOverride(list[i], pending,
                  ObjectWhere(pending.instanceRoot) + ", override " + std::to_string(i) + " of " +
                      Quoted(pending.templatePath));
}

void TemplateParser::ApplyOverride(const Json& o, const PendingOverrides& pending, const std::string& where) {
  if (!o.is_object()) Fail(where + ": an override is an object");
  CheckKeys(o, {"path", "component", "index", "field", "value"}, file_, where);
  if (!o.contains("field") || !o["field"].is_string() || !o.contains("value"))
    Fail(where + ": an override needs a \"field\" and a \"value\"");
  // The type is checked first because value() below throws the JSON library's own error, without
  // our location, when "path" is not a string.
  if (o.contains("path") && !o["path"].is_string()) Fail(where + ": \"path\" must be a relative path");
  // Without a "path" the override is for the instance's root.
  std::string path = o.value("path", ".");
  int node = tree_.Resolve(pending.instanceRoot, path);
  if (node < 0) Fail(where + ": the path " + Quoted(path) + " leads to no object");
  const std::string& fieldName = o["field"].get_ref<const std::string&>();
  const Json& value = o["value"];

  // The single value is wrapped as a small object, such as {"scale": 2}, so that it goes through
  // the same readers and checks as an ordinary entry.
  if (!o.contains("component")) {
    // Properties of the object itself, written the way an object entry writes them.
    if (fieldName == "position" || fieldName == "rotation" || fieldName == "scale")
      ReadTransform(Json{{fieldName, value}}, tree_.at(node), where);
    else if (fieldName == "name" || fieldName == "tag" || fieldName == "active")
      ReadObjectProperties(Json{{fieldName, value}}, tree_.at(node), where);
    else
      Fail(where + ": objects have no property " + Quoted(fieldName) + " (name a \"component\")");
    return;
  }
  if (!o["component"].is_string()) Fail(where + ": \"component\" must be a type name");
  const std::string& typeName = o["component"].get_ref<const std::string&>();
  const ComponentType* type = registry_.Find(typeName);
  if (!type) Fail(where + ": unknown component type " + Quoted(typeName));
  int wantedIndex = 0;
  if (o.contains("index")) {
    // Negative and fractional numbers are refused here; get<int> would otherwise convert a
    // fraction without complaint.
    if (!o["index"].is_number_unsigned()) Fail(where + ": \"index\" must be a whole number from 0");
    wantedIndex = o["index"].get<int>();
  }
  Template::ComponentSpec* spec = nullptr;
  // wantedIndex counts down only on components of the right type. With index 1 and three matches
  // it is 1, 0 and -1 in turn, so the second is taken; index 0, the default, takes the first.
  for (auto& candidate : tree_.at(node).components)
    if (candidate.type == type && wantedIndex-- == 0) spec = &candidate;
  if (!spec) Fail(where + ": " + ObjectWhere(node) + " has no component " + Quoted(typeName));
  const FieldInfo* field = type->FindField(fieldName);
  // "enabled" means the component's on/off flag only when the type has no field of that name; a
  // declared field goes on to SetField.
  if (!field && fieldName == "enabled") {
    if (!value.is_boolean()) Fail(where + ": \"enabled\" must be true or false");
    spec->enabled = value.get<bool>();
    return;
  }
  if (!field) Fail(where + ": component " + Quoted(typeName) + " has no field " + Quoted(fieldName));
  // Passes the overridden object's node, so references in the value start from that object and not
  // from the instance's root.
  SetField(*spec, *field, value, node,
           ObjectWhere(node) + ", component " + Quoted(typeName) + ", field " + Quoted(fieldName) + " (override)");
}

}  // namespace engine
