/*
 * Finds files under root_ by relative path and turns them into text, sprites, materials and
 * templates. A load looks in its cache, has Locate or Require pick the file, reads and checks it,
 * and stores the result only once it is complete, so a failed load is not cached; LoadText alone
 * has no cache. LoadTemplate is re-entered through TemplateParser for nested templates, with
 * loading_ recording the ones in progress. SetRegistry has to supply a registry before the first
 * template is loaded.
 */
#include "platform/resources/Resources.h"

#include <stb_image.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/World.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/DataError.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/ResourceNotFound.h"
#include "platform/resources/internal/DocumentPrefetch.h"
#include "platform/resources/internal/Json.h"
#include "platform/resources/internal/TemplateParser.h"

namespace engine {

using namespace resources_internal;

namespace {

// Resource paths are relative and stay inside the assets folder.
bool IsSafePath(std::string_view path) {
  // A backslash is refused because Windows takes it as a separator, which the split on '/' below
  // would not see.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2, the
  // size, and finds an empty segment.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (segment == ".." || segment == "." || segment.empty()) return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace

// prefetch_ is never null from here on, so the loading code uses it without a check.
Resources::Resources(World& world)
    : world_(world), root_(AR_DEFAULT_ASSETS), prefetch_(std::make_unique<DocumentPrefetch>()) {}

// Defined here because the header only declares DocumentPrefetch, and unique_ptr needs the whole
// type to delete it.
Resources::~Resources() = default;

void Resources::SetRoot(std::filesystem::path assetsDir) {
  // Checked before anything changes, so a bad folder leaves the old root and its caches in place.
  if (!std::filesystem::is_directory(assetsDir))
    throw std::invalid_argument("the assets folder " + assetsDir.string() + " does not exist");
  root_ = std::move(assetsDir);
  ClearCache();
}

void Resources::SetRegistry(const ComponentRegistry* registry) {
  // Setting the same registry again keeps the caches. A different one must drop them, since cached
  // templates hold pointers to the old registry's component types and fields.
  if (registry == registry_) return;
  registry_ = registry;
  ClearCache();
}

void Resources::ClearCache() {
  // Documents fetched ahead go too, as they may come from the old root. Destroying the old
  // prefetch joins its helpers, which finish their queued files first, so this can block.
  // Resources the game still holds stay alive through their shared pointers, but a later load
  // makes a new object.
  prefetch_ = std::make_unique<DocumentPrefetch>();
  templates_.clear();
  sprites_.clear();
  materials_.clear();
}

// The extension is appended as text, so "Icons/v1.2" with ".png" gives "Icons/v1.2.png" and the
// dot in the name survives. The error_code overload makes a file that cannot be examined count as
// absent instead of throwing.
std::filesystem::path Resources::Locate(std::string_view path, std::string_view extension) const {
  if (!IsSafePath(path)) return {};
  std::filesystem::path file = root_ / (std::string(path) + std::string(extension));
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path{};
}

std::filesystem::path Resources::Require(std::string_view path, std::string_view extension) const {
  std::filesystem::path file = Locate(path, extension);
  // The exception carries the path as the caller wrote it, without root or extension.
  if (file.empty()) throw ResourceNotFound(std::string(path));
  return file;
}

bool Resources::Exists(std::string_view path) const {
  // The empty extension comes first, so a path that already spells out its file name is found too.
  // Nothing is opened: a malformed file still exists.
  for (std::string_view extension : {"", ".json", ".png", ".txt"})
    if (!Locate(path, extension).empty()) return true;
  return false;
}

std::string Resources::LoadText(std::string_view path) const {
  // The exact name wins: "Notes" is tried before "Notes.txt".
  std::filesystem::path file = Locate(path, "");
  if (file.empty()) file = Require(path, ".txt");
  // Errors name the file relative to the root, with forward slashes, so the name shows which of
  // the two candidates was read.
  return ReadFile(file, file.lexically_relative(root_).generic_string());
}

SpriteRef Resources::LoadSprite(std::string_view path) {
  std::string key(path);
  // The second request for a path returns the same Sprite object, with no file access.
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  std::string bytes = ReadFile(Require(path, ".png"), key + ".png");
  // The header gives the size and tells a picture from anything else; the pixels wait.
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                             &height, &channels))
    throw DataError(key + ".png", std::string("not a readable image: ") + stbi_failure_reason());
  auto sprite = std::make_shared<Sprite>();
  sprite->path = key;
  sprite->width = width;
  sprite->height = height;
  // The closure takes over the compressed bytes, so decoding needs no second read of the file.
  // This must come after the header check, which still uses them.
  sprite->rgba.DecodeLater([bytes = std::move(bytes)]() -> std::vector<uint8_t> {
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file stores, so the buffer is w * h * 4 bytes: 64 by
    // 32 gives 8192. The file's own channel count lands in n and is not used.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &n, 4);
    // A good header does not prove good pixels; a picture that fails here yields an empty buffer.
    if (!pixels) return {};
    // The cast makes the product a size_t, so a large picture cannot overflow int. The copy lets
    // stb's buffer go back to stb's own free.
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return rgba;
  });
  // Read before the sprite enters the cache, so malformed settings throw on each load until the
  // file is mended.
  ReadSpriteSettings(*sprite, key);
  sprites_.emplace(key, sprite);
  return sprite;
}

// Pivot and nine-slice borders live beside the picture, in an optional "<path>.sprite.json":
// {"pivot": [0.5, 0.5], "border": [left, bottom, right, top]}.
void Resources::ReadSpriteSettings(Sprite& sprite, const std::string& path) const {
  std::filesystem::path file = Locate(path, ".sprite.json");
  // Without a settings file the sprite keeps its default pivot and borders.
  if (file.empty()) return;
  std::string name = path + ".sprite.json";
  Json j = ParseJson(ReadFile(file, name), name);
  if (!j.is_object()) throw DataError(name, "expected an object with \"pivot\" and \"border\"");
  CheckKeys(j, {"pivot", "border"}, name, "sprite settings");
  if (j.contains("pivot") && !ReadVector2(j["pivot"], sprite.pivot)) throw DataError(name, "pivot: expected [x, y]");
  if (j.contains("border")) {
    const Json& b = j["border"];
    // The size is tested before the elements, so b[0] to b[3] exist and are numbers by the time
    // they are read.
    bool ok = b.is_array() && b.size() == 4 && std::all_of(b.begin(), b.end(), [](const Json& v) { return v.is_number(); });
    if (!ok) throw DataError(name, "border: expected [left, bottom, right, top] in pixels");
    sprite.borderLeft = b[0].get<float>();
    sprite.borderBottom = b[1].get<float>();
    sprite.borderRight = b[2].get<float>();
    sprite.borderTop = b[3].get<float>();
  }
}

// A material file: {"color": "#RRGGBB", "floats": {"_Arc2": 30}, "colors": {"_Tint": "#FFFFFF"}}.
MaterialRef Resources::LoadMaterial(std::string_view path) {
  std::string key(path);
  if (auto it = materials_.find(key); it != materials_.end()) return it->second;
  std::string name = key + ".json";
  Json j = ParseJson(ReadFile(Require(path, ".json"), name), name);
  if (!j.is_object()) throw DataError(name, "a material is a JSON object");
  CheckKeys(j, {"color", "floats", "colors"}, name, "material");
  auto material = std::make_shared<Material>(key);
  Color color;
  if (j.contains("color")) {
    if (!ReadColor(j["color"], color)) throw DataError(name, "color: expected \"#RRGGBB[AA]\" or [r, g, b, a]");
    material->SetColor(color);
  }
  if (j.contains("floats")) {
    if (!j["floats"].is_object()) throw DataError(name, "floats: expected an object of numbers");
    for (auto it = j["floats"].begin(); it != j["floats"].end(); ++it) {
      if (!it.value().is_number()) throw DataError(name, "floats, " + Quoted(it.key()) + ": expected a number");
      material->SetFloat(it.key(), it.value().get<float>());
    }
  }
  if (j.contains("colors")) {
    if (!j["colors"].is_object()) throw DataError(name, "colors: expected an object of colours");
    for (auto it = j["colors"].begin(); it != j["colors"].end(); ++it) {
      if (!ReadColor(it.value(), color)) throw DataError(name, "colors, " + Quoted(it.key()) + ": expected a colour");
      material->SetColor(it.key(), color);
    }
  }
  // Cached only after every entry has been read; a half-filled material is never shared.
  materials_.emplace(key, material);
  return material;
}

TemplateRef Resources::LoadTemplate(std::string_view path) {
  std::string key(path);
  if (auto it = templates_.find(key); it != templates_.end()) return it->second;
  if (!registry_) throw std::logic_error("templates need a component registry: call Resources::SetRegistry first");
  // A template still being read is not in templates_ yet, so a cycle gets past the cache and is
  // caught here. If A nests B and B nests A, loading_ holds A, B when A is asked for again: the
  // message shows "A -> B -> A" and blames B.json, the file with the closing link.
  if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
    std::string chain;
    for (const std::string& p : loading_) chain += p + " -> ";
    throw DataError(loading_.back() + ".json", "nested templates form a cycle: " + chain + key);
  }
  std::string name = key + ".json";
  // Take throws the DataError of a fetched file that failed, so the error surfaces here just as it
  // would from the direct read.
  std::optional<Json> fetched = prefetch_->Take(name);
  Json document = fetched ? std::move(*fetched) : ParseJson(ReadFile(Require(path, ".json"), name), name);

  // Pushed once the document is in hand and popped by the guard even when parsing throws. A key
  // left behind would make the next load of the same template look like a cycle.
  loading_.push_back(key);
  struct PopOnExit {
    std::vector<std::string>& stack;
    ~PopOnExit() { stack.pop_back(); }
  } pop{loading_};
  TemplateRef tpl = TemplateParser(*this, *registry_, key).Parse(document);
  templates_.emplace(key, tpl);
  return tpl;
}

void Resources::PrefetchTemplates(const std::vector<std::string>& paths) {
  std::vector<std::pair<std::string, std::filesystem::path>> files;
  // The name must be built as LoadTemplate builds it, path plus ".json", or Take would not find
  // the document.
  for (const std::string& path : paths)
    if (std::filesystem::path file = Locate(path, ".json"); !file.empty() && !templates_.count(path))
      files.emplace_back(path + ".json", std::move(file));
  prefetch_->Fetch(files);
}

// The temporary TemplateRef lives to the end of the full expression, so the template outlasts the
// build.
GameObject* Resources::LoadScene(std::string_view path) { return Instantiate(world_, *LoadTemplate(path)); }

}  // namespace engine
