/*
 * Keeps an agent's settings and hands each change to the world's NavigationService, which moves
 * the crowd. The setters here store the new value before they call the service with the agent
 * itself, so it finds the fields up to date. Path and motion queries are answered by the service,
 * or with a neutral value when there is none.
 */
#include "platform/navigation/NavigationAgent.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/navigation/NavigationService.h"

namespace engine {

// A failed lookup is not remembered, so the next call tries again.
NavigationService* NavigationAgent::Service() const {
  // Services live as long as their world, longer than any of its components.
  if (!service_)
    if (World* w = world()) service_ = w->FindService<NavigationService>();
  return service_;
}

void NavigationAgent::OnEnable() {
  service_ = &GetWorld().GetService<NavigationService>();
  service_->Attach(*this);
}

void NavigationAgent::OnDisable() {
  if (NavigationService* s = Service()) s->Detach(*this);
}

bool NavigationAgent::SetDestination(Vector3 target) {
  // The flag is tested first, so a first request for the origin, the initial destination_, is not
  // taken for a repeat.
  if (hasDestination_ && target == destination_) return isOnNavMesh();
  destination_ = target;
  hasDestination_ = true;
  NavigationService* s = Service();
  return s && s->RequestDestination(*this);
}

void NavigationAgent::ResetPath() {
  if (!hasDestination_) return;
  // Cleared before the call, so the same request now tells the service there is no destination. It
  // also makes a later SetDestination to the old point count as new.
  hasDestination_ = false;
  if (NavigationService* s = Service()) s->RequestDestination(*this);
}

bool NavigationAgent::Warp(Vector3 position) {
  NavigationService* s = Service();
  // Without a crowd slot only the object moves. The position is the feet, so with a baseOffset of
  // 0.5 a warp to height 2 puts the object at 2.5.
  if (!s || !isActiveAndEnabled() || crowdIndex_ < 0) {
    transform().SetPosition(position + Vector3::Up() * baseOffset_);
    return false;
  }
  return s->Place(*this, position);
}

void NavigationAgent::SetIsStopped(bool stopped) {
  if (stopped == isStopped_) return;
  isStopped_ = stopped;
  if (NavigationService* s = Service()) s->ApplyMotion(*this);
}

bool NavigationAgent::isOnNavMesh() const {
  NavigationService* s = Service();
  return s && s->IsOnData(*this);
}

void NavigationAgent::SetSpeed(float speed) {
  // Needed for the ratio below: from 3.5 to 7 the velocity doubles. A previous speed of zero is
  // skipped, as it would divide by zero.
  const float previous = speed_;
  speed_ = std::max(speed, 0.0f);
  NavigationService* s = Service();
  if (!s) return;
  s->ApplyMotion(*this);
  // The crowd would reach the new speed only as fast as the acceleration allows.
  if (!isStopped_ && !arrived_ && previous > 0.0f) s->ScaleVelocity(*this, speed_ / previous);
}

void NavigationAgent::SetAcceleration(float acceleration) {
  acceleration_ = std::max(acceleration, 0.0f);
  if (NavigationService* s = Service()) s->ApplyMotion(*this);
}

void NavigationAgent::SetRadius(float radius) {
  radius_ = std::max(radius, 0.01f);
  if (NavigationService* s = Service()) s->ApplyMotion(*this);
}

void NavigationAgent::SetHeight(float height) {
  height_ = std::max(height, 0.01f);
  if (NavigationService* s = Service()) s->ApplyMotion(*this);
}

Vector3 NavigationAgent::velocity() const {
  NavigationService* s = Service();
  return s ? s->Velocity(*this) : Vector3{};
}

float NavigationAgent::remainingDistance() const {
  NavigationService* s = Service();
  return s ? s->RemainingDistance(*this) : 0.0f;
}

NavigationPathStatus NavigationAgent::pathStatus() const {
  NavigationService* s = Service();
  // The cast relies on the service numbering its states in this enum's order: None, Pending,
  // Complete, Partial.
  return s ? static_cast<NavigationPathStatus>(s->TargetStatus(*this)) : NavigationPathStatus::None;
}

bool NavigationAgent::hasPath() const {
  NavigationPathStatus status = pathStatus();
  return status == NavigationPathStatus::Complete || status == NavigationPathStatus::Partial;
}

}  // namespace engine
