#include "platform/slicing/MeshSlicer.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/ObjectCloner.h"
#include "platform/resources/Resources.h"
#include "platform/slicing/MeshCutter.h"
#include "platform/slicing/SliceableBase.h"

namespace engine {

namespace {

// A world plane seen from an object's own space. Normals go through the transposed linear
// map (scale after the inverse rotation), so a scaled object is cut where the world plane is.
Plane LocalPlane(const Transform& t, const Plane& world) {
  Vector3 point = t.InverseTransformPoint(world.normal * -world.distance);
  Vector3 normal = Vector3::Scale(t.lossyScale(), t.InverseTransformDirection(world.normal));
  return Plane::FromNormalAndPoint(normal, point);
}

// Welds corners at exactly the same place, so a tessellated shape's triangle soup gives a
// collider each corner once.
class Welder {
 public:
  uint32_t Add(Vector3 p, Mesh& mesh) {
    Key key;
    std::memcpy(key.bits, &p, sizeof(key.bits));
    auto [it, added] = index_.emplace(key, static_cast<uint32_t>(mesh.positions.size()));
    if (added) mesh.positions.push_back(p);
    return it->second;
  }

 private:
  struct Key {
    uint32_t bits[3];
    bool operator==(const Key& o) const { return std::memcmp(bits, o.bits, sizeof(bits)) == 0; }
  };
  struct Hash {
    size_t operator()(const Key& k) const {
      return (static_cast<size_t>(k.bits[0]) * 73856093u) ^ (static_cast<size_t>(k.bits[1]) * 19349663u) ^
             (static_cast<size_t>(k.bits[2]) * 83492791u);
    }
  };
  std::unordered_map<Key, uint32_t, Hash> index_;
};

// A collider's surface in its object's own space, centre offset included.
Mesh ColliderSurface(const Collider& collider) {
  Mesh mesh;
  if (auto* hull = dynamic_cast<const MeshCollider*>(&collider)) {
    for (Vector3 v : hull->vertices()) mesh.positions.push_back(v + collider.center());
    for (int i : hull->triangles())
      mesh.indices.push_back(i >= 0 && static_cast<size_t>(i) < mesh.positions.size() ? static_cast<uint32_t>(i)
                                                                                       : 0u);
  } else {
    std::vector<Vector3> world;
    collider.AppendWorldTriangles(world);
    Welder welder;
    for (Vector3 p : world) mesh.indices.push_back(welder.Add(collider.transform().InverseTransformPoint(p), mesh));
  }
  mesh.RecalculateBounds();
  return mesh;
}

struct RendererPart {
  MeshRenderer* renderer;
  MeshCut cut;
};

struct ColliderPart {
  Collider* collider;
  Mesh surface;
  MeshCut cut;
};

// The half of a part that goes to the piece on `side`; null when the part lies wholly on the
// other side. A part that lies wholly on this side gives `whole`.
const Mesh* HalfFor(const MeshCut& cut, int side, const Mesh* whole) {
  if (cut.isCut) return side < 0 ? &cut.negative : &cut.positive;
  int lies = cut.side < 0 ? -1 : 1;
  return lies == side ? whole : nullptr;
}

void GiveMesh(MeshRenderer& copy, const RendererPart& part, int side) {
  const MeshRef& original = part.renderer->mesh();
  const Mesh* half = HalfFor(part.cut, side, original.get());
  if (!half) {
    copy.SetCustomMesh(nullptr);
  } else if (half == original.get()) {
    // Whole on this side: a built-in shape came over with the fields, a custom one did not.
    if (part.renderer->primitive() == PrimitiveType::Custom) copy.SetCustomMesh(original);
  } else {
    copy.SetCustomMesh(std::make_shared<const Mesh>(*half));
  }
}

void GiveCollider(GameObject& copy, const ColliderPart& part, int side) {
  const Mesh* half = HalfFor(part.cut, side, &part.surface);
  if (!half || half->positions.empty()) return;
  auto* hull = copy.AddComponent<MeshCollider>();
  const Collider& from = *part.collider;
  hull->SetIsTrigger(from.isTrigger());
  hull->SetFriction(from.friction());
  hull->SetBounciness(from.bounciness());
  std::vector<int> triangles(half->indices.begin(), half->indices.end());
  hull->SetMesh(half->positions, std::move(triangles));
  if (!from.enabled()) hull->SetEnabled(false);
}

bool InTree(const Component& c, const GameObject& root) {
  return &c.gameObject() == &root || c.transform().IsChildOf(&root.transform());
}

}  // namespace

MeshSlicer::MeshSlicer(World& world) : world_(world) {
  // Late in the frame: the cuts asked for by this frame's routines and contacts are done
  // before the frame ends, and their pieces start with the next one.
  world_.AddPhaseHook(FramePhase::LateFrame, [this](float) { RunJobs(); });
}

SliceResult MeshSlicer::Slice(const SliceData& data) {
  size_t triangles = 0;
  SliceResult result = Cut(data, triangles);
  if (result.isCut && data.destroyOriginal && data.object) world_.Destroy(data.object.Get());
  return result;
}

SliceResult MeshSlicer::Slice(GameObject& object, const Plane& plane) {
  SliceData data{&object, plane, {}};
  for (Collider* c : object.GetComponentsInChildren<Collider>(true)) data.colliders.emplace_back(c);
  return Slice(data);
}

void MeshSlicer::Request(SliceableBase& sliceable, const Plane& plane, SliceCallback callBack) {
  SliceData data = sliceable.GetSliceData(plane);
  GameObject& marked = data.object ? *data.object : sliceable.gameObject();
  Ref<SliceInProgress> marker = marked.AddComponent<SliceInProgress>();
  jobs_.push_back({&sliceable, std::move(data), std::move(callBack), marker});
}

void MeshSlicer::RunJobs() {
  // Only the requests waiting now: one a finish hook makes waits for the next frame.
  size_t waiting = jobs_.size();
  size_t triangles = 0;
  while (waiting-- > 0 && !jobs_.empty() && (triangles == 0 || triangles < budget_)) {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    if (SliceInProgress* marker = job.marker.Get()) world_.Destroy(marker);
    SliceableBase* sliceable = job.sliceable.Get();
    if (!sliceable) continue;
    SliceResult result = Cut(job.data, triangles);
    sliceable->OnSliceFinished(result);
    if (job.callBack) job.callBack(result);
    if (result.isCut && job.data.destroyOriginal && job.data.object) world_.Destroy(job.data.object.Get());
  }
}

SliceResult MeshSlicer::Cut(const SliceData& data, size_t& triangles) {
  GameObject* object = data.object.Get();
  if (!object || data.plane.IsDegenerate()) return {};
  const ComponentRegistry* registry = world_.GetService<Resources>().registry();
  if (!registry) throw std::logic_error("MeshSlicer: Resources has no component registry to copy the pieces with");
  Plane plane = data.plane.Normalized();

  // Cut every part in its own space.
  bool anyCut = false;
  std::vector<RendererPart> renderers;
  for (MeshRenderer* r : object->GetComponentsInChildren<MeshRenderer>(true)) {
    const MeshRef& mesh = r->mesh();
    if (!mesh) continue;
    triangles += mesh->TriangleCount();
    renderers.push_back({r, CutMesh(*mesh, LocalPlane(r->transform(), plane))});
    anyCut |= renderers.back().cut.isCut;
  }
  std::vector<ColliderPart> colliders;
  for (const Ref<Collider>& ref : data.colliders) {
    Collider* c = ref.Get();
    if (!c || !InTree(*c, *object)) continue;
    ColliderPart part{c, ColliderSurface(*c), {}};
    triangles += part.surface.TriangleCount();
    part.cut = CutMesh(part.surface, LocalPlane(c->transform(), plane));
    anyCut |= part.cut.isCut;
    colliders.push_back(std::move(part));
  }
  if (!anyCut) return {};

  // Two copies of the whole object, each finished with its halves before any of them wakes.
  CreationBatch batch(world_);
  SliceResult result{true, nullptr, nullptr};
  for (int side : {-1, 1}) {
    ObjectCloner cloner(*registry);
    for (const ColliderPart& part : colliders) cloner.Skip(*part.collider);
    GameObject& piece = cloner.Clone(*object);
    for (const RendererPart& part : renderers)
      if (auto* copy = dynamic_cast<MeshRenderer*>(cloner.CopyOf(*part.renderer))) GiveMesh(*copy, part, side);
    for (const ColliderPart& part : colliders)
      if (GameObject* owner = cloner.CopyOf(part.collider->gameObject())) GiveCollider(*owner, part, side);
    (side < 0 ? result.negative : result.positive) = &piece;
  }
  batch.Finish();
  return result;
}

}  // namespace engine
