#pragma once

#include "core/DuoBehaviour.h"

namespace engine {
class NavigationAgent;
class RigidBody;
}  // namespace engine

namespace game {

// A person that walks the store by itself (customers, workers). Every frame it lets the
// subclass decide, then sends its navigation agent to `nextPoint`. Stop and resume requests
// wait for an agent that is not on the navigation data yet (placed late, or off while the data
// is rebuilt): they are retried with a growing delay and given up after the last retry.
class Bot : public DuoBehaviour {
 public:
  // Time added to the retry delay by each failed attempt.
  static constexpr float RETRY_STEP = 0.2f;

  Ref<engine::RigidBody> rigidbody;
  Ref<engine::NavigationAgent> agent;
  // Where the agent is sent every frame, in world space.
  Vector3 nextPoint{0, 0, 0};
  // Failed stop/resume attempts in a row.
  int curActionTrialCount = 0;
  int maxActionTrialCount = 20;

  void StopAgent();
  void ResumeAgent();
  // The tag of this person's delayed calls: the retries share it, so a newer request replaces
  // a pending retry of either kind (and a customer's state timer, which uses it too).
  int AgentTag() const;

 protected:
  virtual void ChildStart() = 0;
  virtual void ChildUpdate() = 0;

  void Start() override;
  void Update() override;

 private:
  void Request(bool stop);
  void Attempt(bool stop);
  bool AgentReady() const;
};

}  // namespace game
