#include "platform/navigation/NavigationService.h"

#include <algorithm>
#include <limits>

#include "platform/core/World.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationCrowd.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/physics/RigidBody.h"

namespace engine {

namespace {

constexpr int FIRST_CROWD_CAPACITY = 64;
// An agent whose path ends closer than this has arrived even with no stopping distance: the
// crowd only creeps toward the very end of a path.
constexpr float ARRIVAL_DISTANCE = 0.02f;
// An agent near the end of its path that has come no closer for this long stands: a point at
// the edge of the data, or taken by another agent, is as near as it can get.
constexpr float STALL_SECONDS = 0.5f;
constexpr float PROGRESS_DISTANCE = 0.01f;
// Slower than this share of its speed the agent keeps its heading: a crawl (the last steps of
// a path, a nudge from a neighbour) has no direction worth turning to.
constexpr float TURN_MIN_SPEED_SHARE = 0.1f;
// Farther from where it put itself than this, the object was moved by someone else.
constexpr float MOVED_DISTANCE = 1e-3f;

Vector3 Feet(const NavigationAgent& agent) { return agent.transform().position() - Vector3::Up() * agent.baseOffset(); }

}  // namespace

NavigationService::NavigationService(World& world) : world_(world), crowd_(std::make_unique<NavigationCrowd>()) {
  // The world owns both this service and its hooks, and runs no frame once it tears down, so
  // the hook never sees the service gone.
  world_.AddPhaseHook(FramePhase::AfterUpdate, [this](float dt) { Step(dt); });
}

NavigationService::~NavigationService() = default;

bool NavigationService::HasData() const { return !data_.empty(); }

bool NavigationService::SamplePosition(Vector3 point, float maxDistance, Vector3& hit) const {
  uint32_t polygon = 0;
  Vector3 nearest;
  if (!data_.FindNearest(ToData(point), {maxDistance, maxDistance, maxDistance}, polygon, nearest)) return false;
  Vector3 world = ToWorld(nearest);
  if (Vector3::Distance(world, point) > maxDistance) return false;
  hit = world;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Surfaces

NavMeshBuildReport NavigationService::Build(NavigationSurface& surface, const NavigationGeometry& geometry,
                                            bool reuseTiles) {
  FinishBuild(surface);
  if (surface_ != &surface) {
    // Another surface's data is in another frame: nothing of it can be kept.
    if (NavigationSurface* previous = surface_.Get()) RemoveData(*previous);
    data_.Clear();
    surface_ = &surface;
  }
  ReadSurfacePose();
  // Data built where the surface stands now: that is no move for the next step to follow.
  steppedPosition_ = surfacePosition_;
  steppedRotation_ = surfaceRotation_;
  NavMeshBuildReport report = data_.Build(geometry, surface.settings, reuseTiles);
  if (data_.empty()) {
    for (auto& ref : agents_)
      if (NavigationAgent* a = ref.Get()) Unplace(*a);
    ForgetParked();
    crowd_ = std::make_unique<NavigationCrowd>();
    return report;
  }
  AfterRebuild(report.recreated || !crowd_->ready());
  return report;
}

bool NavigationService::BeginBuild(NavigationSurface& surface, const NavigationGeometry& geometry) {
  // A rebuild still pending goes in first, with its agents put right.
  FinishBuild(surface);
  if (surface_ != &surface || data_.empty()) return false;
  return data_.BeginBuild(geometry, surface.settings);
}

bool NavigationService::IsBuilding(const NavigationSurface& surface) const {
  return surface_ == &surface && data_.building();
}

NavMeshBuildReport NavigationService::FinishBuild(NavigationSurface& surface) {
  if (!IsBuilding(surface)) return {};
  ReadSurfacePose();
  NavMeshBuildReport report = data_.FinishBuild();
  if (data_.empty()) {
    for (auto& ref : agents_)
      if (NavigationAgent* a = ref.Get()) Unplace(*a);
    ForgetParked();
    crowd_ = std::make_unique<NavigationCrowd>();
    return report;
  }
  AfterRebuild(!crowd_->ready());
  return report;
}

void NavigationService::RemoveData(const NavigationSurface& surface) {
  if (surface_ != &surface) return;
  for (auto& ref : agents_)
    if (NavigationAgent* a = ref.Get()) Unplace(*a);
  ForgetParked();
  crowd_ = std::make_unique<NavigationCrowd>();
  data_.Clear();
  surface_.Reset();
}

bool NavigationService::HoldsDataOf(const NavigationSurface& surface) const {
  return surface_ == &surface && !data_.empty();
}

// Agents keep their places: those whose polygon went with a swapped tile are put back at the
// nearest point of the new data, and those whose path crossed a swapped tile plan again.
void NavigationService::AfterRebuild(bool recreated) {
  if (recreated) {
    ReattachAll(crowd_->capacity());
    return;
  }
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavigationAgent* a = agents_[i].Get();
    if (!a) continue;
    if (a->crowdIndex_ < 0 || !crowd_->IsOnData(a->crowdIndex_, data_)) {
      Place(*a, Feet(*a));
    } else if (!crowd_->PathIntact(a->crowdIndex_, data_)) {
      RequestDestination(*a, true);
    }
  }
}

void NavigationService::ReattachAll(int capacity) {
  for (auto& ref : agents_)
    if (NavigationAgent* a = ref.Get()) a->crowdIndex_ = -1;
  ForgetParked();
  capacity = std::max(capacity, FIRST_CROWD_CAPACITY);
  while (capacity < static_cast<int>(agents_.size())) capacity *= 2;
  crowd_->Init(data_, capacity);
  for (size_t i = 0; i < agents_.size(); ++i)
    if (NavigationAgent* a = agents_[i].Get()) Place(*a, Feet(*a));
}

// ---------------------------------------------------------------------------------------------
// Agents

void NavigationService::Attach(NavigationAgent& agent) {
  agents_.push_back(&agent);
  if (!Resume(agent)) Place(agent, Feet(agent));
}

void NavigationService::Detach(NavigationAgent& agent) {
  // Its slot waits for the next step: switched on again before then, where it stood, the agent
  // walks on with its path and pace instead of joining and planning anew.
  if (agent.crowdIndex_ >= 0) {
    parked_.push_back({&agent, agent.crowdIndex_});
    agent.parkedIndex_ = agent.crowdIndex_;
    agent.crowdIndex_ = -1;
  }
  for (auto& ref : agents_)
    if (ref == &agent) ref.Reset();
  sweepAgents_ = true;
}

bool NavigationService::Resume(NavigationAgent& agent) {
  const int index = agent.parkedIndex_;
  if (index < 0) return false;
  agent.parkedIndex_ = -1;
  std::erase_if(parked_, [index](const Parked& p) { return p.index == index; });
  ReadSurfacePose();
  if (!crowd_->IsOnData(index, data_) || Vector3::Distance(ToData(Feet(agent)), agent.placedAt_) > MOVED_DISTANCE) {
    crowd_->Remove(index);
    agent.arrived_ = false;
    return false;
  }
  agent.crowdIndex_ = index;
  // A path gone with a rebuild is planned again, and a destination changed while it was off; one
  // that stayed put in the world while the surface moved is the next step's to look at, by when
  // its owner may have moved it along with the surface.
  if (!crowd_->PathIntact(index, data_))
    RequestDestination(agent, true);
  else if (!agent.hasDestination_ || !(agent.destination_ == agent.requestedWorld_))
    RequestDestination(agent);
  ApplyMotion(agent);
  return true;
}

void NavigationService::ReleaseParked() {
  for (const Parked& p : parked_) {
    crowd_->Remove(p.index);
    if (NavigationAgent* a = p.agent.Get()) {
      a->parkedIndex_ = -1;
      a->arrived_ = false;
    }
  }
  parked_.clear();
}

// The crowd goes or is rebuilt: the slots kept mean nothing in the new one.
void NavigationService::ForgetParked() {
  for (const Parked& p : parked_)
    if (NavigationAgent* a = p.agent.Get()) {
      a->parkedIndex_ = -1;
      a->arrived_ = false;
    }
  parked_.clear();
}

void NavigationService::Unplace(NavigationAgent& agent) {
  if (agent.crowdIndex_ >= 0) crowd_->Remove(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.arrived_ = false;
}

bool NavigationService::Place(NavigationAgent& agent, Vector3 worldFeet) {
  if (data_.empty() || !crowd_->ready()) return false;
  ReadSurfacePose();
  const Vector3 feet = ToData(worldFeet);
  // Put where it stands on the data already (its object moved with the surface): it keeps its
  // place, path and pace.
  if (agent.crowdIndex_ >= 0 && Vector3::Distance(feet, agent.placedAt_) <= MOVED_DISTANCE &&
      crowd_->IsOnData(agent.crowdIndex_, data_)) {
    agent.transform().SetPosition(ToWorld(agent.placedAt_) + Vector3::Up() * agent.baseOffset());
    return true;
  }
  uint32_t polygon = 0;
  Vector3 point;
  if (!data_.FindNearestAnywhere(feet, polygon, point)) return false;
  Unplace(agent);
  int index = crowd_->Add(point, MemberSettings(agent));
  if (index < 0) {
    // Full: a crowd twice the size takes everyone again, this agent included.
    ReattachAll(crowd_->capacity() * 2);
    return agent.crowdIndex_ >= 0;
  }
  agent.crowdIndex_ = index;
  agent.placedAt_ = point;
  ++stats_.placements;
  agent.transform().SetPosition(ToWorld(point) + Vector3::Up() * agent.baseOffset());
  if (agent.hasDestination_) RequestDestination(agent);
  return true;
}

bool NavigationService::RequestDestination(NavigationAgent& agent, bool evenIfSame) {
  if (agent.crowdIndex_ < 0) return false;
  if (!evenIfSame && HeadsFor(agent)) {
    // Known from now on by the point it has become.
    agent.requestedWorld_ = agent.destination_;
    agent.requestedMoves_ = surfaceMoves_;
    return true;
  }
  agent.arrived_ = false;
  ResetProgress(agent);
  if (!agent.hasDestination_) {
    crowd_->ResetTarget(agent.crowdIndex_);
    ApplyMotion(agent);
    return false;
  }
  uint32_t polygon = 0;
  Vector3 point;
  const Vector3 target = ToData(agent.destination_);
  bool ok = data_.FindNearestAnywhere(target, polygon, point) && crowd_->RequestTarget(agent.crowdIndex_, polygon, point);
  if (ok) {
    ++stats_.pathRequests;
    agent.requestedWorld_ = agent.destination_;
    agent.requestedAt_ = target;
    agent.requestedMoves_ = surfaceMoves_;
  }
  ApplyMotion(agent);
  return ok;
}

// The same world point while the surface stood still, or, once it moved, a point that moved
// with it (a store carried away with its people): the crowd's target and path still hold.
bool NavigationService::HeadsFor(const NavigationAgent& agent) const {
  if (!agent.hasDestination_) return false;
  const CrowdTargetState state = crowd_->TargetState(agent.crowdIndex_);
  if (state != CrowdTargetState::Valid && state != CrowdTargetState::Pending) return false;
  if (agent.requestedMoves_ == surfaceMoves_) return agent.destination_ == agent.requestedWorld_;
  return Vector3::Distance(ToData(agent.destination_), agent.requestedAt_) <= MOVED_DISTANCE;
}

CrowdMemberSettings NavigationService::MemberSettings(const NavigationAgent& agent) const {
  const bool standing = agent.isStopped_ || agent.arrived_;
  CrowdMemberSettings s;
  s.radius = agent.radius_;
  s.height = agent.height_;
  s.acceleration = agent.acceleration_;
  s.speed = standing ? 0.0f : agent.speed_;
  s.steers = !standing && !agent.finalApproach_;
  return s;
}

void NavigationService::ApplyMotion(NavigationAgent& agent) {
  if (agent.crowdIndex_ < 0) return;
  crowd_->Configure(agent.crowdIndex_, MemberSettings(agent));
  if (agent.isStopped_ || agent.arrived_) crowd_->ZeroVelocity(agent.crowdIndex_);
}

void NavigationService::ScaleVelocity(NavigationAgent& agent, float factor) {
  if (agent.crowdIndex_ >= 0) crowd_->ScaleVelocity(agent.crowdIndex_, factor);
}

bool NavigationService::IsOnData(const NavigationAgent& agent) const {
  return agent.isActiveAndEnabled() && agent.crowdIndex_ >= 0 && crowd_->IsOnData(agent.crowdIndex_, data_);
}

Vector3 NavigationService::Velocity(const NavigationAgent& agent) const {
  return agent.crowdIndex_ >= 0 ? ToWorldDirection(crowd_->Velocity(agent.crowdIndex_)) : Vector3{};
}

float NavigationService::RemainingDistance(const NavigationAgent& agent) const {
  if (agent.crowdIndex_ < 0 || !agent.hasDestination_) return 0.0f;
  if (crowd_->TargetState(agent.crowdIndex_) == CrowdTargetState::Pending)
    return Vector3::Distance(Feet(agent), agent.destination_);
  return crowd_->RemainingDistance(agent.crowdIndex_);
}

int NavigationService::TargetStatus(const NavigationAgent& agent) const {
  if (agent.crowdIndex_ < 0 || !agent.hasDestination_) return static_cast<int>(NavigationPathStatus::None);
  switch (crowd_->TargetState(agent.crowdIndex_)) {
    case CrowdTargetState::Pending:
      return static_cast<int>(NavigationPathStatus::Pending);
    case CrowdTargetState::Valid:
      return static_cast<int>(crowd_->PathPartial(agent.crowdIndex_) ? NavigationPathStatus::Partial
                                                                      : NavigationPathStatus::Complete);
    default:
      return static_cast<int>(NavigationPathStatus::None);
  }
}

// ---------------------------------------------------------------------------------------------
// The frame

void NavigationService::Step(float deltaTime) {
  // Agents switched off since the last step and still off leave the crowd before it moves.
  ReleaseParked();
  // A rebuild under way takes a tile of each frame too, so fast frames never outrun it.
  data_.StepBuild();
  if (!data_.empty() && crowd_->ready()) {
    ReadSurfacePose();
    const bool surfaceMoved = !(steppedPosition_ == surfacePosition_ && steppedRotation_ == surfaceRotation_);
    steppedPosition_ = surfacePosition_;
    steppedRotation_ = surfaceRotation_;
    // Agents that joined since, or moved by other code, first; destinations follow a moved surface.
    const size_t count = agents_.size();
    for (size_t i = 0; i < count; ++i) {
      NavigationAgent* a = agents_[i].Get();
      if (!a) continue;
      if (a->crowdIndex_ < 0) {
        Place(*a, Feet(*a));
        continue;
      }
      FollowExternalMove(*a);
      if (surfaceMoved && a->hasDestination_) RequestDestination(*a);
    }
    crowd_->Update(deltaTime);
    for (size_t i = 0; i < count; ++i) {
      NavigationAgent* a = agents_[i].Get();
      if (!a || a->crowdIndex_ < 0) continue;
      UpdateArrival(*a, deltaTime);
      WriteBack(*a, deltaTime);
    }
  }
  if (sweepAgents_) {
    std::erase_if(agents_, [](const Ref<NavigationAgent>& r) { return !r; });
    sweepAgents_ = false;
  }
}

void NavigationService::FollowExternalMove(NavigationAgent& agent) {
  const Vector3 feet = ToData(Feet(agent));
  if (Vector3::Distance(feet, agent.placedAt_) <= MOVED_DISTANCE) return;
  // A small move (a tween, a push) slides the agent along its path; a jump places it anew.
  if (crowd_->Nudge(agent.crowdIndex_, feet, data_)) {
    agent.placedAt_ = crowd_->Position(agent.crowdIndex_);
    return;
  }
  Place(agent, Feet(agent));
}

void NavigationService::UpdateArrival(NavigationAgent& agent, float deltaTime) {
  if (!agent.hasDestination_ || crowd_->TargetState(agent.crowdIndex_) != CrowdTargetState::Valid) return;
  const float remaining = crowd_->RemainingDistance(agent.crowdIndex_);
  if (agent.arrived_) {
    // Pushed away from where it stood: walk back.
    if (remaining > agent.arrivedAt_ + agent.radius_) {
      agent.arrived_ = false;
      ResetProgress(agent);
      ApplyMotion(agent);
    }
    return;
  }
  // On the last stretch the agent heads straight for the end: avoiding the edges of the data
  // there only makes it weave in front of a point near a wall.
  const bool finalApproach = remaining < agent.radius_ * 4.0f;
  if (finalApproach != agent.finalApproach_) {
    agent.finalApproach_ = finalApproach;
    ApplyMotion(agent);
  }
  if (remaining < agent.closest_ - PROGRESS_DISTANCE) {
    agent.closest_ = remaining;
    agent.stalled_ = 0.0f;
  } else {
    agent.stalled_ += deltaTime;
  }
  const bool there = remaining <= std::max(agent.stoppingDistance_, ARRIVAL_DISTANCE);
  const bool stuckNearEnd = agent.stalled_ >= STALL_SECONDS && remaining <= agent.radius_ + agent.stoppingDistance_;
  if (there || stuckNearEnd) {
    agent.arrived_ = true;
    agent.arrivedAt_ = std::max(remaining, agent.stoppingDistance_);
    ApplyMotion(agent);
  }
}

void NavigationService::ResetProgress(NavigationAgent& agent) {
  agent.closest_ = std::numeric_limits<float>::max();
  agent.stalled_ = 0.0f;
  agent.finalApproach_ = false;
}

void NavigationService::WriteBack(NavigationAgent& agent, float deltaTime) {
  const Vector3 point = crowd_->Position(agent.crowdIndex_);
  agent.placedAt_ = point;
  Transform& t = agent.transform();
  // The body found last stays the first of its object until it goes.
  RigidBody* body = agent.body_.Get();
  if (!body) {
    body = agent.GetComponent<RigidBody>();
    agent.body_ = body;
  }
  // A dynamic body is put where its object is at every write, so it is always written; an
  // agent standing still otherwise leaves its object (and whatever rides on it) untouched.
  const bool dynamic = body && !body->isKinematic();
  const Vector3 position = ToWorld(point) + Vector3::Up() * agent.baseOffset();
  const Vector3 local = t.parent() ? t.parent()->InverseTransformPoint(position) : position;
  if (dynamic || !(local == t.localPosition())) t.SetLocalPosition(local);
  const Vector3 velocity = ToWorldDirection(crowd_->Velocity(agent.crowdIndex_));
  const Vector3 heading{velocity.x, 0.0f, velocity.z};
  if (!agent.isStopped_ && !agent.arrived_ && heading.Magnitude() > agent.speed_ * TURN_MIN_SPEED_SHARE) {
    const Quaternion facing = Quaternion::LookRotation(heading, Vector3::Up());
    const Quaternion turned = Quaternion::RotateTowards(t.rotation(), facing, agent.angularSpeed_ * deltaTime);
    const Quaternion localTurned = t.parent() ? Quaternion::Inverse(t.parent()->rotation()) * turned : turned;
    if (dynamic || !(localTurned.Normalized() == t.localRotation())) t.SetLocalRotation(localTurned);
  }
  // The agent owns the walking: a dynamic body keeps only its vertical motion (falls, steps).
  if (dynamic) {
    Vector3 v = body->velocity();
    body->SetVelocity({0.0f, v.y, 0.0f});
  }
}

// ---------------------------------------------------------------------------------------------
// Between world space and the data's frame

void NavigationService::ReadSurfacePose() {
  if (NavigationSurface* s = surface_.Get()) {
    const Vector3 position = s->transform().position();
    const Quaternion rotation = s->transform().rotation();
    if (!(position == surfacePosition_ && rotation == surfaceRotation_)) ++surfaceMoves_;
    surfacePosition_ = position;
    surfaceRotation_ = rotation;
  }
}

Vector3 NavigationService::ToData(Vector3 world) const {
  return Quaternion::Inverse(surfaceRotation_) * (world - surfacePosition_);
}

Vector3 NavigationService::ToWorld(Vector3 data) const { return surfaceRotation_ * data + surfacePosition_; }

Vector3 NavigationService::ToWorldDirection(Vector3 data) const { return surfaceRotation_ * data; }

}  // namespace engine
