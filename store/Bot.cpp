/*
 * Drives a navigation agent each frame and carries out stop and resume requests. Request and
 * Attempt call each other: a failed attempt raises the counter and asks again, and the counter
 * sets the wait before the next try.
 */
#include "store/Bot.h"

#include "core/AnimationManager.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/RigidBody.h"

namespace game {

void Bot::Start() {
  LoadManagers();
  rigidbody = GetComponent<engine::RigidBody>();
  agent = GetComponent<engine::NavigationAgent>();
  ChildStart();
}

void Bot::Update() {
  if (!agent) return;
  ChildUpdate();
  // The decision may have removed the person.
  engine::NavigationAgent* a = agent.Get();
  if (!a || !AgentReady()) return;
  if (a->isStopped() && rigidbody) rigidbody->SetVelocity(Vector3::Zero());
  // Sent to a stopped agent as well, so its destination is already current when it resumes.
  a->SetDestination(nextPoint);
}

int Bot::AgentTag() const { return static_cast<int>(gameObject().entityId().index); }

void Bot::StopAgent() { Request(true); }

void Bot::ResumeAgent() { Request(false); }

void Bot::Request(bool stop) {
  // The first try is immediate, then the waits grow: 0.2 s, 0.4 s, up to 4 s before the 20th
  // retry. If that fails too, the count is 21 and the chain ends here.
  if (curActionTrialCount > maxActionTrialCount) return;
  if (Need(animManager, "animManager")) animManager->StopCall(AgentTag());
  if (curActionTrialCount == 0) {
    Attempt(stop);
    return;
  }
  if (!Need(animManager, "animManager")) return;
  Ref<Bot> self = this;
  animManager->CallAfter(
      [self, stop] {
        if (self) self->Attempt(stop);
      },
      static_cast<float>(curActionTrialCount) * RETRY_STEP, AgentTag());
}

void Bot::Attempt(bool stop) {
  if (!AgentReady()) {
    ++curActionTrialCount;
    Request(stop);
    return;
  }
  if (agent->isStopped() != stop) agent->SetIsStopped(stop);
  curActionTrialCount = 0;
}

bool Bot::AgentReady() const { return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh(); }

}  // namespace game
