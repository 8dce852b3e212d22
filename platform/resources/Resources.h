#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Template.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class World;

namespace resources_internal {
class DocumentPrefetch;
}

// Everything the game loads by path from the assets folder: templates and scenes
// ("Prefabs/Player/Player" is Prefabs/Player/Player.json), sprites (.png), materials (.json)
// and text (the path as given, else with .txt). A path that names no file throws
// ResourceNotFound; a file that is there but malformed throws DataError. Loaded templates,
// sprites and materials are cached for the life of the world.
//
//   auto& resources = world.GetService<Resources>();
//   resources.SetRegistry(&registry);
//   GameObject* player = Instantiate(world, *resources.LoadTemplate("Prefabs/Player/Player"), pos, rot);
class Resources {
 public:
  explicit Resources(World& world);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // Throws std::invalid_argument when `assetsDir` is not a folder. Drops every cached resource.
  void SetRoot(std::filesystem::path assetsDir);
  const std::filesystem::path& root() const { return root_; }
  // The component types templates may name. It must outlive this service; cached templates are
  // dropped when it changes.
  void SetRegistry(const ComponentRegistry* registry);
  const ComponentRegistry* registry() const { return registry_; }

  // Whether any resource (template, sprite, material or text) lives under `path`.
  bool Exists(std::string_view path) const;
  std::string LoadText(std::string_view path) const;
  SpriteRef LoadSprite(std::string_view path);
  // Shared by everything that names it, so a change shows on all of them.
  MaterialRef LoadMaterial(std::string_view path);
  TemplateRef LoadTemplate(std::string_view path);
  // For a start-up about to load many templates: their files are read and parsed on helper
  // threads from now on, and LoadTemplate of each takes its parsed file, waiting if it is not
  // done yet. Errors still come from LoadTemplate; paths that name no template are skipped.
  void PrefetchTemplates(const std::vector<std::string>& paths);
  // The main scene is a template too: this builds it at its own pose under the scene root.
  GameObject* LoadScene(std::string_view path);

 private:
  // The file for `path` plus `extension`, or none; paths that climb out of the folder name none.
  std::filesystem::path Locate(std::string_view path, std::string_view extension) const;
  std::filesystem::path Require(std::string_view path, std::string_view extension) const;
  void ReadSpriteSettings(Sprite& sprite, const std::string& path) const;
  void ClearCache();

  World& world_;
  std::filesystem::path root_;
  const ComponentRegistry* registry_ = nullptr;
  std::unordered_map<std::string, TemplateRef> templates_;
  std::unordered_map<std::string, SpriteRef> sprites_;
  std::unordered_map<std::string, MaterialRef> materials_;
  std::vector<std::string> loading_;  // templates being read, outermost first, to catch cycles
  std::unique_ptr<resources_internal::DocumentPrefetch> prefetch_;
};

}  // namespace engine
