/*
 * Reads the bonus run, the hexagon fields, the sliceable objects and the music into plain values
 * and changes nothing in the game. Each call searches the scene or the manager afresh and copies
 * what it finds, so a view holds no pointers into the world and goes stale as play moves on.
 * Lines, products and traps are taken from the next path only; the past path gives just its name
 * and position.
 */
#include "session/ParkourSnapshot.h"

#include <algorithm>

#include "bonus/HexagonController.h"
#include "bonus/HexagonField.h"
#include "bonus/Sliceable.h"
#include "core/AudioManager.h"
#include "core/TransformExtensions.h"
#include "gameplay/GameplayManager.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextLabel.h"
#include "store/Product.h"

namespace game {

namespace {

std::optional<PathView> ViewOf(const Ref<GameObject>& path) {
  if (!path) return std::nullopt;
  return PathView{path->name(), path->transform().position()};
}

// The line's spot on the floor of the platform beneath it, or the line itself without one.
std::optional<Vector3> FloorPointOf(GameObject& path, std::string_view lineTag) {
  GameObject* line = TransformExtensions::FindObjectWithTag(path.transform(), lineTag);
  if (!line) return std::nullopt;
  Vector3 at = line->transform().position();
  for (GameObject* platform : TransformExtensions::FindObjectsWithTag(path.transform(), "Platform")) {
    const auto* renderer = platform->GetComponent<engine::Renderer>();
    if (!renderer) continue;
    const engine::Bounds b = renderer->bounds();
    // Height is ignored and the edges count as inside. A line at x 0, z 40 over a platform
    // spanning x -3 to 3 and z 30 to 50, with its top at y 0.5, gives (0, 0.5, 40). The first
    // platform that matches wins.
    if (b.min().x <= at.x && at.x <= b.max().x && b.min().z <= at.z && at.z <= b.max().z) {
      at.y = b.max().y;
      break;
    }
  }
  return at;
}

}  // namespace

ParkourView GetParkourView(const GameplayManager& g) {
  ParkourView view;
  view.next = ViewOf(g.nextParkourObject);
  view.past = ViewOf(g.pastParkourObject);
  if (g.levelText) view.levelText = g.levelText->text();
  view.runnerInvisibleWall = g.runnerInvisibleWall && g.runnerInvisibleWall->activeInHierarchy();
  // For a few frames after a finished run there is no next path; the lines, products and traps
  // then stay empty.
  if (GameObject* next = g.nextParkourObject.Get()) {
    view.startLine = FloorPointOf(*next, "StartLine");
    view.finishLine = FloorPointOf(*next, "FinishLine");
    for (Product* product : next->GetComponentsInChildren<Product>())
      if (product->isOnPlatform)
        view.products.push_back({product->productType, product->price, product->transform().position()});
    const std::vector<GameObject*> traps = TransformExtensions::FindObjectsWithTag(next->transform(), "Trap");
    view.traps = static_cast<int>(traps.size());
    for (GameObject* trap : traps) {
      // Starts empty rather than as zeros, which would stretch every area to the world's origin.
      // Renderers spanning x 1 to 2 and x 4 to 5 give one area from 1 to 5, gap included.
      std::optional<ParkourView::Area> area;
      for (const engine::Renderer* renderer : trap->GetComponentsInChildren<engine::Renderer>()) {
        const engine::Bounds b = renderer->bounds();
        if (!area) area = ParkourView::Area{b.min().x, b.min().z, b.max().x, b.max().z};
        area->minX = std::min(area->minX, b.min().x);
        area->minZ = std::min(area->minZ, b.min().z);
        area->maxX = std::max(area->maxX, b.max().x);
        area->maxZ = std::max(area->maxZ, b.max().z);
      }
      // A trap without a renderer is counted but has no area, so trapAreas can be shorter than the
      // traps count.
      if (area) view.trapAreas.push_back(*area);
    }
  }
  return view;
}

std::vector<HexagonFieldView> HexagonFieldViews(const engine::World& world) {
  std::vector<HexagonFieldView> views;
  for (HexagonField* field : world.FindObjectsOfType<HexagonField>()) {
    HexagonFieldView view{field->fieldSize, 0};
    for (HexagonController* tile : field->gameObject().GetComponentsInChildren<HexagonController>())
      if (tile->isTouched) ++view.touched;
    views.push_back(view);
  }
  return views;
}

SliceablesView GetSliceablesView(const engine::World& world) {
  SliceablesView view;
  for (Sliceable* sliceable : world.FindObjectsOfType<Sliceable>()) {
    ++view.count;
    if (sliceable->sliceCount > 0) ++view.cut;
  }
  return view;
}

std::vector<std::string> PlayingMusic(const AudioManager& audioManager) {
  std::vector<std::string> names;
  for (const MainSoundsClass& row : audioManager.mainSounds) {
    auto it = audioManager.MusicSources.find(row.clipName);
    if (it == audioManager.MusicSources.end()) continue;
    const engine::SoundSource* source = it->second.mySource.Get();
    if (source && source->isPlaying()) names.push_back(row.clipName);
  }
  return names;
}

}  // namespace game
