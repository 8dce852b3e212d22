/*
 * Wraps a Detour crowd so that callers handle its agents by slot index and in the engine's own
 * vector type. Init has to succeed first; then Add yields the index that the other member calls
 * take, RequestTarget gives the member somewhere to go and Update moves the crowd. The queries
 * read Detour's live agent record. Calls by index share one lookup that turns an unready crowd, an
 * index out of range or an inactive slot into null, so they do nothing or return a neutral value.
 */
#include "platform/navigation/NavigationCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "platform/navigation/NavMeshData.h"

namespace engine {

namespace {

// Neighbour search and placement of the crowd are sized by the largest radius it will see.
constexpr float MAX_MEMBER_RADIUS = 2.0f;
// How far a nudged member may end from where it was asked to go and still keep its path.
constexpr float NUDGE_TOLERANCE = 0.05f;

// Detour creates the crowd with its own allocator, so it has to go back through dtFreeCrowd and
// not through delete.
struct CrowdDeleter {
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

dtCrowdAgentParams ToParams(const CrowdMemberSettings& s) {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(s.radius, 0.01f, MAX_MEMBER_RADIUS);
  p.height = std::max(s.height, 0.01f);
  p.maxAcceleration = std::max(s.acceleration, 0.0f);
  p.maxSpeed = std::max(s.speed, 0.0f);
  // Both ranges follow the clamped radius: 0.5 gives 6 and 15, while a radius of 3 is first cut to
  // 2 and gives 24 and 60.
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (s.steers) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  // Init overwrites only slot 0 of the avoidance sets and of the filters, so another index here
  // would pick up Detour's defaults.
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

struct NavigationCrowd::Impl {
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  int capacity = 0;

  // A removed agent's record stays in its slot with only the active flag cleared, so a non-null
  // pointer alone does not prove there is a member.
  const dtCrowdAgent* Agent(int index) const {
    if (!crowd || index < 0 || index >= capacity) return nullptr;
    const dtCrowdAgent* a = crowd->getAgent(index);
    return a && a->active ? a : nullptr;
  }
  dtCrowdAgent* EditableAgent(int index) {
    if (!crowd || index < 0 || index >= capacity) return nullptr;
    dtCrowdAgent* a = crowd->getEditableAgent(index);
    return a && a->active ? a : nullptr;
  }
};

NavigationCrowd::NavigationCrowd() : impl_(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
NavigationCrowd::~NavigationCrowd() = default;

// Indices handed out earlier are void afterwards, even on failure, which leaves ready() false and
// the capacity 0. The crowd keeps pointing at the navmesh of `data`, so that mesh has to outlive
// it.
bool NavigationCrowd::Init(const NavMeshData& data, int capacity) {
  impl_->crowd.reset();
  impl_->capacity = 0;
  if (data.empty()) return false;
  impl_->crowd.reset(dtAllocCrowd());
  if (!impl_->crowd || !impl_->crowd->init(capacity, MAX_MEMBER_RADIUS, data.navMesh())) {
    // ready() only tests the pointer, so a crowd that failed to initialise must not stay.
    impl_->crowd.reset();
    return false;
  }
  impl_->capacity = capacity;
  *impl_->crowd->getEditableFilter(0) = data.filter();
  // Adaptive sampling of velocities: good avoidance for a shop full of people at a small cost.
  dtObstacleAvoidanceParams avoidance = *impl_->crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 7;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 3;
  impl_->crowd->setObstacleAvoidanceParams(0, &avoidance);
  return true;
}

bool NavigationCrowd::ready() const { return impl_->crowd != nullptr; }

int NavigationCrowd::capacity() const { return impl_->capacity; }

int NavigationCrowd::Add(Vector3 position, const CrowdMemberSettings& settings) {
  if (!impl_->crowd) return -1;
  const float pos[3] = {position.x, position.y, position.z};
  dtCrowdAgentParams params = ToParams(settings);
  return impl_->crowd->addAgent(pos, &params);
}

// A later Add may hand out the freed slot again, so the caller has to drop the index.
void NavigationCrowd::Remove(int index) {
  if (impl_->Agent(index)) impl_->crowd->removeAgent(index);
}

// Replaces all parameters at once, so the caller passes the full settings; path and target stay.
void NavigationCrowd::Configure(int index, const CrowdMemberSettings& settings) {
  if (!impl_->Agent(index)) return;
  dtCrowdAgentParams params = ToParams(settings);
  impl_->crowd->updateAgentParameters(index, &params);
}

void NavigationCrowd::ScaleVelocity(int index, float factor) {
  if (dtCrowdAgent* a = impl_->EditableAgent(index)) {
    dtVscale(a->vel, a->vel, factor);
    dtVscale(a->nvel, a->nvel, factor);
    dtVscale(a->dvel, a->dvel, factor);
  }
}

// Stops the member at once, where a top speed of 0 alone would let it brake no faster than its
// acceleration allows.
void NavigationCrowd::ZeroVelocity(int index) {
  if (dtCrowdAgent* a = impl_->EditableAgent(index)) {
    dtVset(a->vel, 0, 0, 0);
    dtVset(a->nvel, 0, 0, 0);
    dtVset(a->dvel, 0, 0, 0);
  }
}

bool NavigationCrowd::Nudge(int index, Vector3 position, const NavMeshData& data) {
  dtCrowdAgent* a = impl_->EditableAgent(index);
  if (!a || a->state != DT_CROWDAGENT_STATE_WALKING || data.empty()) return false;
  const float before[3] = {a->npos[0], a->npos[1], a->npos[2]};
  const float wanted[3] = {position.x, position.y, position.z};
  // Measured in the ground plane: anything over 4 units away is refused before the corridor is
  // touched.
  if (dtVdist2D(before, wanted) > MAX_MEMBER_RADIUS * 2.0f) return false;
  if (!a->corridor.movePosition(wanted, data.query(), &data.filter())) return false;
  // movePosition stops at a wall and still succeeds. Asked for 1 unit with a wall at 0.7, it ends
  // 0.3 short, over the tolerance, so the corridor is moved back.
  if (dtVdist2D(a->corridor.getPos(), wanted) > NUDGE_TOLERANCE) {
    a->corridor.movePosition(before, data.query(), &data.filter());
    return false;
  }
  // The agent's position has to agree with its corridor; taking the corridor's point also takes
  // its height on the mesh instead of the wanted one.
  dtVcopy(a->npos, a->corridor.getPos());
  return true;
}

// Only files the request: the path is worked out during later updates, and TargetState says
// Pending until then.
bool NavigationCrowd::RequestTarget(int index, uint32_t polygon, Vector3 position) {
  if (!impl_->Agent(index)) return false;
  const float pos[3] = {position.x, position.y, position.z};
  return impl_->crowd->requestMoveTarget(index, polygon, pos);
}

void NavigationCrowd::ResetTarget(int index) {
  if (impl_->Agent(index)) impl_->crowd->resetMoveTarget(index);
}

void NavigationCrowd::Update(float deltaTime) {
  if (impl_->crowd && deltaTime > 0.0f) impl_->crowd->update(deltaTime, nullptr);
}

Vector3 NavigationCrowd::Position(int index) const {
  const dtCrowdAgent* a = impl_->Agent(index);
  return a ? ToVector(a->npos) : Vector3{};
}

Vector3 NavigationCrowd::Velocity(int index) const {
  const dtCrowdAgent* a = impl_->Agent(index);
  return a ? ToVector(a->vel) : Vector3{};
}

bool NavigationCrowd::IsOnData(int index, const NavMeshData& data) const {
  const dtCrowdAgent* a = impl_->Agent(index);
  return a && a->state != DT_CROWDAGENT_STATE_INVALID && data.IsValid(a->corridor.getFirstPoly());
}

bool NavigationCrowd::PathIntact(int index, const NavMeshData& data) const {
  const dtCrowdAgent* a = impl_->Agent(index);
  if (!a) return false;
  const dtPolyRef* path = a->corridor.getPath();
  for (int i = 0; i < a->corridor.getPathCount(); ++i)
    if (!data.IsValid(path[i])) return false;
  // The requested polygon is checked separately, since a partial path ends before it and a pending
  // one may not reach it yet.
  return a->targetState == DT_CROWDAGENT_TARGET_NONE || data.IsValid(a->targetRef);
}

CrowdTargetState NavigationCrowd::TargetState(int index) const {
  const dtCrowdAgent* a = impl_->Agent(index);
  if (!a) return CrowdTargetState::None;
  switch (a->targetState) {
    case DT_CROWDAGENT_TARGET_VALID:
      return CrowdTargetState::Valid;
    case DT_CROWDAGENT_TARGET_FAILED:
      return CrowdTargetState::Failed;
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      return CrowdTargetState::Pending;
    default:
      return CrowdTargetState::None;
  }
}

bool NavigationCrowd::PathPartial(int index) const {
  const dtCrowdAgent* a = impl_->Agent(index);
  return a && a->partial;
}

// With corners 3 and then 4 units apart and the last flagged as the end, the result is 7. If that
// flag is missing and the target lies 5 beyond, it is 12. With no corners it is the straight line
// to the corridor's target.
float NavigationCrowd::RemainingDistance(int index) const {
  const dtCrowdAgent* a = impl_->Agent(index);
  if (!a) return 0.0f;
  const float* from = a->npos;
  float total = 0.0f;
  for (int i = 0; i < a->ncorners; ++i) {
    const float* corner = &a->cornerVerts[i * 3];
    total += dtVdist(from, corner);
    from = corner;
    if (a->cornerFlags[i] & DT_STRAIGHTPATH_END) return total;
  }
  // The corners seen so far stop before the end: the rest is at least the straight line.
  return total + dtVdist(from, a->corridor.getTarget());
}

}  // namespace engine
