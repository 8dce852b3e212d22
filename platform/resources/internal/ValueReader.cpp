/*
 * Turns a JSON value into native storage by switching on the kind of the reflected type, and
 * recurses through lists and records. The context travels along: each level extends its message
 * text and its steps before going down and restores them afterwards. References write nothing to
 * the output; they are resolved against the object tree and queued as targets in the context. A
 * mismatch throws a DataError that names the file and the place reached.
 */
#include "platform/resources/internal/ValueReader.h"

#include "platform/resources/DataError.h"
#include "platform/resources/ResourceNotFound.h"
#include "platform/resources/Resources.h"

namespace engine::resources_internal {

StoredValue ValueReader::Read(const Json& j, const ValueType& type, ReadContext& ctx) const {
  StoredValue value(type);
  ReadInto(j, type, value.get(), ctx);
  return value;
}

void ValueReader::Fail(const ReadContext& ctx, const std::string& problem) const {
  throw DataError(file_, ctx.where + ": " + problem);
}

// `out` must point to a live object of exactly the type described, since the casts below are
// unchecked. When this throws, `out` may be partly filled and `ctx` still describes the failing
// element, so neither should be used further.
void ValueReader::ReadInto(const Json& j, const ValueType& type, void* out, ReadContext& ctx) const {
  switch (type.kind) {
    case ValueKind::Bool:
      if (!j.is_boolean()) Fail(ctx, "expected true or false");
      *static_cast<bool*>(out) = j.get<bool>();
      return;
    case ValueKind::Integer:
      return ReadInteger(j, type, out, ctx);
    case ValueKind::Real:
      if (!j.is_number()) Fail(ctx, "expected a number");
      type.assignReal(out, j.get<double>());
      return;
    case ValueKind::String:
      if (!j.is_string()) Fail(ctx, "expected a string");
      *static_cast<std::string*>(out) = j.get<std::string>();
      return;
    case ValueKind::Enum:
      return ReadEnum(j, type, out, ctx);
    case ValueKind::Vector2:
      if (!ReadVector2(j, *static_cast<Vector2*>(out))) Fail(ctx, "expected [x, y]");
      return;
    case ValueKind::Vector3:
      if (!ReadVector3(j, *static_cast<Vector3*>(out))) Fail(ctx, "expected [x, y, z]");
      return;
    case ValueKind::Quaternion: {
      // The JSON holds three angles, so they are read as a vector first and converted only once
      // all three are known to be valid.
      Vector3 euler;
      if (!ReadVector3(j, euler)) Fail(ctx, "expected Euler angles in degrees [x, y, z]");
      *static_cast<Quaternion*>(out) = Quaternion::Euler(euler);
      return;
    }
    case ValueKind::Color:
      if (!ReadColor(j, *static_cast<Color*>(out))) Fail(ctx, "expected a colour \"#RRGGBB[AA]\" or [r, g, b, a]");
      return;
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
      return ReadRef(j, type, ctx);
    case ValueKind::Sprite:
    case ValueKind::Material: {
      // Null is accepted and leaves the reference as the caller prepared it, without asking the
      // resources service for anything.
      if (j.is_null()) return;
      if (!j.is_string()) Fail(ctx, "expected a resource path");
      const std::string& path = j.get_ref<const std::string&>();
      // Only a missing resource is reworded to name the field that asked for it; other exceptions
      // from loading pass through unchanged.
      try {
        if (type.kind == ValueKind::Sprite)
          *static_cast<SpriteRef*>(out) = resources_.LoadSprite(path);
        else
          *static_cast<MaterialRef*>(out) = resources_.LoadMaterial(path);
      } catch (const ResourceNotFound&) {
        Fail(ctx, (type.kind == ValueKind::Sprite ? "sprite " : "material ") + Quoted(path) + " not found");
      }
      return;
    }
    case ValueKind::List:
      return ReadList(j, type, out, ctx);
    case ValueKind::Record:
      return ReadRecord(j, type, out, ctx);
  }
}

void ValueReader::ReadInteger(const Json& j, const ValueType& type, void* out, const ReadContext& ctx) const {
  if (!j.is_number_integer()) Fail(ctx, "expected a whole number");
  // A value above the signed 64-bit maximum would turn negative if read as int64_t and could slip
  // under the upper limit, so unsigned numbers are compared as unsigned. With a range of 0 to 255,
  // 300 fails in the first branch and -1 in the second.
  bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(type.maxInteger)
                                     : j.get<int64_t>() >= type.minInteger && j.get<int64_t>() <= type.maxInteger;
  if (!fits)
    Fail(ctx, j.dump() + " is out of range [" + std::to_string(type.minInteger) + ", " +
                  std::to_string(type.maxInteger) + "]");
  type.assignInteger(out, j.get<int64_t>());
}

void ValueReader::ReadEnum(const Json& j, const ValueType& type, void* out, const ReadContext& ctx) const {
  std::string enumName = type.registered ? type.name : "an unregistered enum";
  if (j.is_string()) {
    int64_t number = 0;
    if (!type.FindEnumerator(j.get_ref<const std::string&>(), number))
      Fail(ctx, j.dump() + " is not a case of " + enumName);
    type.assignInteger(out, number);
    return;
  }
  if (!j.is_number_integer()) Fail(ctx, "expected a case of " + enumName + " by name or by number");
  int64_t number = j.get<int64_t>();
  // A registered enum accepts only numbers that have a name. An unregistered one has no names to
  // check against, so its integer range is the only test.
  bool known = type.registered ? !type.EnumeratorName(number).empty()
                               : number >= type.minInteger && number <= type.maxInteger;
  if (!known) Fail(ctx, j.dump() + " is not a case of " + enumName);
  type.assignInteger(out, number);
}

// With `wanted` set, only a component of that very type matches; otherwise the first one
// convertible to the field's type does. When several fit, their order on the object decides.
int ValueReader::FindComponent(int node, const ValueType& refType, const ComponentType* wanted) const {
  const auto& components = tree_.at(node).components;
  for (size_t k = 0; k < components.size(); ++k) {
    const ComponentType* type = components[k].type;
    if (wanted ? type == wanted : type->ConvertsTo(refType)) return static_cast<int>(k);
  }
  return -1;
}

// Component references look at the components already listed on the target node, so the nodes,
// their names and their components must be in place before this runs.
void ValueReader::ReadRef(const Json& j, const ValueType& type, ReadContext& ctx) const {
  if (j.is_null()) return;
  if (!j.is_string()) Fail(ctx, "expected a relative path such as \"Body/Head\" or null");
  // Null has already returned above, so a null reference is valid even where there is no object to
  // start from.
  if (ctx.node < 0 || !ctx.refs) Fail(ctx, "references are only allowed inside a template");
  std::string_view text = j.get_ref<const std::string&>();
  std::string_view path = text, typeName;
  // "Body/Head:Lamp" splits into the path "Body/Head" and the type "Lamp". A component on the
  // object itself needs ".:Lamp", because an empty path resolves to nothing.
  if (size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    path = text.substr(0, colon);
    typeName = text.substr(colon + 1);
  }
  int node = tree_.Resolve(ctx.node, path);
  if (node < 0) Fail(ctx, "the path " + Quoted(path) + " leads to no object");
  // The steps are copied because the caller pops them again afterwards. A component of -1 marks a
  // reference to the object itself.
  Template::RefTarget target{ctx.steps, node, -1};
  if (type.kind == ValueKind::ObjectRef) {
    if (!typeName.empty()) Fail(ctx, "an object reference takes no component type");
    ctx.refs->push_back(std::move(target));
    return;
  }
  const ComponentType* wanted = nullptr;
  if (!typeName.empty()) {
    wanted = registry_.Find(typeName);
    if (!wanted) Fail(ctx, "unknown component type " + Quoted(typeName));
    // Checked before the search, so a type that could never fit the field gets a different message
    // from one the object merely lacks.
    if (!wanted->ConvertsTo(type)) Fail(ctx, "a " + Quoted(typeName) + " cannot be held by this field");
  }
  target.component = FindComponent(node, type, wanted);
  if (target.component < 0)
    Fail(ctx, "the object " + Quoted(tree_.ObjectPath(node)) + " has no component " +
                  (wanted ? Quoted(typeName) : std::string("that this field can hold")));
  ctx.refs->push_back(std::move(target));
}

void ValueReader::ReadList(const Json& j, const ValueType& type, void* out, ReadContext& ctx) const {
  if (!j.is_array()) Fail(ctx, "expected a list");
  // Sized before any element is read, because each one is then filled in place through its address
  // in the list.
  type.resize(out, j.size());
  std::string where = ctx.where;
  for (size_t i = 0; i < j.size(); ++i) {
    ctx.where = where + "[" + std::to_string(i) + "]";
    // A reference in the third element is queued with 2 as its step at this level, which tells
    // where in the list it belongs.
    ctx.steps.push_back(static_cast<uint32_t>(i));
    ReadInto(j[i], *type.element, type.at(out, i), ctx);
    ctx.steps.pop_back();
  }
  ctx.where = std::move(where);
}

void ValueReader::ReadRecord(const Json& j, const ValueType& type, void* out, ReadContext& ctx) const {
  if (!type.registered) Fail(ctx, "its record type is not registered");
  if (!j.is_object()) Fail(ctx, "expected a " + type.name + " record (a JSON object)");
  std::string where = ctx.where;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Keys the type does not know are errors, while fields the JSON leaves out keep what `out`
    // already held.
    const FieldInfo* field = type.FindField(it.key());
    if (!field) Fail(ctx, type.name + " has no field " + Quoted(it.key()));
    ctx.where = where + "." + it.key();
    // The step is the field's index in type.fields, found by pointer distance; this relies on
    // FindField returning a pointer into that array.
    ctx.steps.push_back(static_cast<uint32_t>(field - type.fields.data()));
    // Each field is read into a fresh value and then handed to its setter. A nested record that
    // names only some of its fields therefore replaces the whole nested record, with the rest as a
    // new value has them.
    StoredValue value = Read(it.value(), *field->type, ctx);
    field->set(out, value.get());
    ctx.steps.pop_back();
  }
  ctx.where = std::move(where);
}

}  // namespace engine::resources_internal
