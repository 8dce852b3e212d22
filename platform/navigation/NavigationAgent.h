#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace engine {

class NavigationService;
class RigidBody;

enum class NavigationPathStatus { None, Pending, Complete, Partial };

// A person that walks the navigation data: it is sent to a destination, avoids the other
// agents on the way and moves its object there every frame (a kinematic body follows the
// transform; a dynamic one is given the agent's velocity), turning the object toward its
// motion. Positions are the agent's feet; the object sits `baseOffset` above them.
//
// The agent joins the data when it is enabled on an active object and data exists, at the
// nearest point of the data to where its object is. Moving the object by other code (a
// tween, a teleport) moves the agent along. Disabling it takes it off the data; enabling it
// again places it where its object is and resumes its destination. Switched off and on within
// one frame and found where it was on the data (its object and the data moved together), it
// walks on along the path it had.
class NavigationAgent : public Component {
 public:
  NavigationAgent() = default;
  ~NavigationAgent() override = default;

  // Sending an agent where it is already going costs nothing; a new point plans a new path.
  // A point off the data is replaced by the nearest point on it; one that cannot be reached
  // makes the agent walk as near as it can and stand there. False while the agent is not on
  // the data (the destination is kept and used once it is).
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  // Forgets the destination; the agent stands where it is.
  void ResetPath();

  // Moves the agent at once to the nearest point of the data to `position`, keeping its
  // destination. An agent that is disabled, or has no data yet, only moves its object and is
  // placed from there when it can be; that returns false.
  bool Warp(Vector3 position);

  // A stopped agent keeps its destination and path, stands still, and walks on along the same
  // path once resumed.
  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped);

  // Enabled, on an active object, placed, and on the current data.
  bool isOnNavMesh() const;

  float speed() const { return speed_; }
  // A walking agent moves at the new speed from this frame on.
  void SetSpeed(float speed);
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration);
  // Degrees per second.
  float angularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  // The agent stands once its path ends this close.
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  float baseOffset() const { return baseOffset_; }
  void SetBaseOffset(float offset) { baseOffset_ = offset; }

  // World-space velocity, zero when not on the data.
  Vector3 velocity() const;
  // Along the path to where it ends; the straight distance while the path is being planned.
  float remainingDistance() const;
  NavigationPathStatus pathStatus() const;
  bool pathPending() const { return pathStatus() == NavigationPathStatus::Pending; }
  bool hasPath() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationService;
  NavigationService* Service() const;

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float baseOffset_ = 0.0f;
  bool isStopped_ = false;
  Vector3 destination_{};
  bool hasDestination_ = false;

  mutable NavigationService* service_ = nullptr;  // found once
  Ref<RigidBody> body_;  // the first body of its object, as last found
  // Kept by the navigation service.
  int crowdIndex_ = -1;
  int parkedIndex_ = -1;  // its crowd slot, kept until the next step while it is off
  Vector3 placedAt_{};   // where the agent last put itself, in the data's frame
  // The destination last handed to the crowd, in world space and in the data's frame, and how
  // many moves of the surface the service had seen then.
  Vector3 requestedWorld_{};
  Vector3 requestedAt_{};
  uint64_t requestedMoves_ = 0;
  bool arrived_ = false; // it stands at the end of its path
  float arrivedAt_ = 0.0f;  // how far from the end it stood still
  float closest_ = 0.0f;    // nearest it has come to the end of its path, and since when not
  float stalled_ = 0.0f;
  bool finalApproach_ = false;  // close to the end, walking straight at it
};

}  // namespace engine
