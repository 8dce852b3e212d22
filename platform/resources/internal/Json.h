#pragma once

// Only the resource loader's own sources include this: JSON stays out of every public header.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace engine::resources_internal {

using Json = nlohmann::json;

// The whole text of a data file; one that cannot be read is a DataError naming it.
std::string ReadFile(const std::filesystem::path& file, const std::string& name);

// Parses a whole data file; bad JSON is a DataError naming the file and the spot.
Json ParseJson(const std::string& text, const std::string& file);

// Every key of `object` must be one of `allowed`; `where` says whose keys they are.
void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed, const std::string& file,
               const std::string& where);

// Readers for the shapes that several files share. They return false on a mismatch.
bool ReadVector2(const Json& j, Vector2& out);
bool ReadVector3(const Json& j, Vector3& out);
// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] in 0..1.
bool ReadColor(const Json& j, Color& out);

std::string Quoted(std::string_view text);

}  // namespace engine::resources_internal
