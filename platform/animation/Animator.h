#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

namespace engine {

// Runs an animator controller on a figure: parameters, the current state of each layer with
// crossfades, and the pose its clips give to the figure's parts, the child objects named in
// the clips (found once, anywhere below this object). Each part keeps the rest pose it had
// when it was found; clips add angles and offsets to it. Clip events go to the components on
// this object that implement AnimationEventReceiver. The AnimatorSystem evaluates every
// animator once a frame, after the per-frame calls.
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(AnimatorControllerRef controller);

  const AnimatorControllerRef& controller() const { return controller_; }
  // Parameters go back to their defaults and every layer to its default state.
  void SetController(AnimatorControllerRef controller);
  // A controller by resource path ("Animation/Character"), loaded when the animator wakes.
  const std::string& controllerPath() const { return controllerPath_; }
  void SetControllerPath(std::string path);

  // Parameters by name; names the controller does not have are ignored (and read as 0).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Jumps to a state at once, without a crossfade, from a normalised time (0 start, 1 end).
  // An unknown state or layer changes nothing.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
  // The state a layer is in, or is crossfading to; empty without a controller.
  const std::string& CurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view stateName, int layer = 0) const { return CurrentStateName(layer) == stateName; }
  // Time in the current state over its clip's length; it keeps counting across loops.
  float NormalizedTime(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }

  // Finds the parts again and takes their current poses as rest poses (after a figure's
  // parts were rebuilt).
  void Rebind();
  // Advances by `deltaTime`: transitions, crossfades, the pose of the parts, then the events.
  void Evaluate(float deltaTime);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class AnimatorSystem;
  struct LayerRuntime {
    int state = 0;
    double time = 0.0;  // seconds played in the current state
    bool fading = false;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    std::vector<float> pose;      // this layer's output, PART_CHANNELS per part
    std::vector<float> fadeFrom;  // the pose the crossfade leaves
    // No transition held in this state with these parameters, and none waits on time.
    bool settled = false;
    int settledState = 0;
    uint64_t settledValues = 0;
  };
  struct Part {
    Ref<GameObject> object;
    Vector3 restPosition;
    Quaternion restRotation;
    // The rotation last posed and the clip angles it came from: a part whose angles hold
    // still (most of a figure at rest) is not turned again.
    bool posed = false;
    Vector3 posedAngles;
    Quaternion posedUnit;  // rest rotation and angles, normalised as the transform keeps it
  };
  struct PendingEvent {
    const ClipEvent* event;
    const AnimationClip* clip;
    const AnimatorState* state;
    double at;  // state time it fell due at, to order events caught in one frame
  };

  int ValueOf(std::string_view name, AnimatorParameterType type) const;
  const AnimatorState& StateOf(int layer) const;
  float StateLength(const AnimatorState& state) const;
  void EnterState(int layer, int state, float normalizedTime);
  void EvaluateLayer(int layer, float deltaTime);
  const AnimatorTransition* FindTransition(int layer) const;
  bool WaitsOnTime(int layer) const;
  void SetValue(int parameter, int value);
  bool Holds(const AnimatorTransition& transition, int layer) const;
  void StartTransition(int layer, const AnimatorTransition& transition);
  void CollectEvents(const AnimatorState& state, double from, double to);
  void ApplyPose();
  void RestoreRestPose();
  void DeliverEvents();

  AnimatorControllerRef controller_;
  std::string controllerPath_;
  std::vector<int> values_;
  uint64_t valuesVersion_ = 0;  // moves on with every change of a parameter
  std::vector<LayerRuntime> layers_;
  std::vector<float> weights_;
  std::vector<Part> parts_;
  bool bound_ = false;
  std::vector<float> finalPose_;
  std::vector<PendingEvent> pending_;
  float speed_ = 1.0f;
  size_t registryIndex_ = 0;
};

}  // namespace engine
