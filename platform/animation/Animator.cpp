/*
 * Plays a layered state machine over the named parts of a figure. Evaluate advances each layer,
 * takes at most one transition per layer, blends the layers into one pose, writes it to the part
 * transforms and finally delivers the clip events gathered on the way. Parameters are ints
 * whatever their type, stored in the controller's order. Parts are looked up on the first Evaluate
 * after a controller change, and their rest pose is recorded then, because poses are offsets from
 * it.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimatorControllerLibrary.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace engine {

namespace {

// CurrentStateName returns a reference, so its empty answer needs an object that outlives the
// call.
const std::string NO_STATE;

// Depth-first search that starts with the root itself; when several objects share a name, the
// first one met wins.
GameObject* FindPart(Transform& root, std::string_view name) {
  if (root.gameObject().name() == name) return &root.gameObject();
  for (Transform* child : root.children())
    if (GameObject* found = FindPart(*child, name)) return found;
  return nullptr;
}

}  // namespace

Animator::Animator(AnimatorControllerRef controller) { SetController(std::move(controller)); }

// The old figure goes back to rest first, while `parts_` still describes it. Clearing `bound_`
// defers the search for the new parts to the next Evaluate, and a null controller leaves the
// animator with no layers.
void Animator::SetController(AnimatorControllerRef controller) {
  RestoreRestPose();
  bound_ = false;
  controller_ = std::move(controller);
  values_.clear();
  layers_.clear();
  weights_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
  const size_t poseSize = controller_->parts.size() * PART_CHANNELS;
  for (const AnimatorLayer& def : controller_->layers) {
    LayerRuntime& runtime = layers_.emplace_back();
    runtime.pose.assign(poseSize, 0.0f);
    runtime.fadeFrom.assign(poseSize, 0.0f);
    runtime.state = def.defaultState;
    weights_.push_back(def.weight);
  }
  finalPose_.assign(poseSize, 0.0f);
}

// Without a world the path is only remembered, and Awake loads it. An empty path does not unload
// the current controller.
void Animator::SetControllerPath(std::string path) {
  controllerPath_ = std::move(path);
  if (world() && !controllerPath_.empty())
    SetController(GetWorld().GetService<AnimatorControllerLibrary>().Load(controllerPath_));
}

// ---------------------------------------------------------------------------------------------
// Parameters

int Animator::ValueOf(std::string_view name, AnimatorParameterType type) const {
  // A missing controller, an unknown name and a parameter of another type all read as 0; the
  // setters ignore the same cases.
  int i = controller_ ? controller_->FindParameter(name) : -1;
  return i >= 0 && controller_->parameters[i].type == type ? values_[i] : 0;
}

// Only a real change raises the version. EvaluateLayer relies on it to know when a settled layer
// must search its transitions again, so every write after setup has to come through here.
void Animator::SetValue(int parameter, int value) {
  if (values_[parameter] == value) return;
  values_[parameter] = value;
  ++valuesVersion_;
}

void Animator::SetTrigger(std::string_view name) {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i >= 0 && controller_->parameters[i].type == AnimatorParameterType::Trigger) SetValue(i, 1);
}

void Animator::ResetTrigger(std::string_view name) {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i >= 0 && controller_->parameters[i].type == AnimatorParameterType::Trigger) SetValue(i, 0);
}

bool Animator::GetTrigger(std::string_view name) const { return ValueOf(name, AnimatorParameterType::Trigger) != 0; }

void Animator::SetBool(std::string_view name, bool value) {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i >= 0 && controller_->parameters[i].type == AnimatorParameterType::Bool) SetValue(i, value ? 1 : 0);
}

bool Animator::GetBool(std::string_view name) const { return ValueOf(name, AnimatorParameterType::Bool) != 0; }

void Animator::SetInteger(std::string_view name, int value) {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i >= 0 && controller_->parameters[i].type == AnimatorParameterType::Int) SetValue(i, value);
}

int Animator::GetInteger(std::string_view name) const { return ValueOf(name, AnimatorParameterType::Int); }

bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

// ---------------------------------------------------------------------------------------------
// States

const AnimatorState& Animator::StateOf(int layer) const {
  return controller_->layers[layer].states[layers_[layer].state];
}

// A state without a clip counts as one second long, which keeps normalized time and exit times
// meaningful for it.
float Animator::StateLength(const AnimatorState& state) const {
  return state.clip >= 0 ? controller_->clips[state.clip].length : 1.0f;
}

// The state is assigned before StateOf is asked for the length, so the start is scaled by the new
// clip: 0.25 into a 2 second clip starts at 0.5 seconds.
void Animator::EnterState(int layer, int state, float normalizedTime) {
  LayerRuntime& runtime = layers_[layer];
  runtime.state = state;
  runtime.time = static_cast<double>(normalizedTime) * StateLength(StateOf(layer));
}

// Cuts to the state without a fade. An unknown state or layer changes nothing, and a negative
// start is raised to 0.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (layer < 0 || layer >= layerCount()) return;
  int state = controller_->layers[layer].FindState(stateName);
  if (state < 0) return;
  layers_[layer].fading = false;
  EnterState(layer, state, std::max(0.0f, normalizedTime));
}

const std::string& Animator::CurrentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return NO_STATE;
  return StateOf(layer).name;
}

// Not wrapped for loops: 2.5 means halfway through the third round.
float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return static_cast<float>(layers_[layer].time / StateLength(StateOf(layer)));
}

bool Animator::IsInTransition(int layer) const { return layer >= 0 && layer < layerCount() && layers_[layer].fading; }

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return layer == 0 ? 1.0f : weights_[layer];
}

// Layer 0 is the base that the others blend over, so its weight cannot be changed; GetLayerWeight
// reports 1 for it.
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer > 0 && layer < layerCount()) weights_[layer] = Mathf::Clamp01(weight);
}

// ---------------------------------------------------------------------------------------------
// Evaluation

void Animator::RestoreRestPose() {
  // Objects destroyed in the meantime are skipped. The list is emptied afterwards, so a second
  // call does nothing.
  for (Part& p : parts_) {
    if (GameObject* o = p.object.Get()) {
      o->transform().SetLocalPosition(p.restPosition);
      o->transform().SetLocalRotation(p.restRotation);
    }
  }
  parts_.clear();
}

// Restoring comes before recording; otherwise a pose still applied would be taken for the rest
// pose and offsets would pile up with each rebind.
void Animator::Rebind() {
  RestoreRestPose();
  bound_ = true;
  if (!controller_) return;
  for (const std::string& name : controller_->parts) {
    // The entry is added even when no object has the name, because the index in `parts_` must
    // match the part's slot in the pose.
    Part& part = parts_.emplace_back();
    if (GameObject* o = FindPart(transform(), name)) {
      part.object = o;
      part.restPosition = o->transform().localPosition();
      part.restRotation = o->transform().localRotation();
    }
  }
}

// Events go out last, when every layer and transform is up to date, because a receiver may swap
// the controller or destroy the object.
void Animator::Evaluate(float deltaTime) {
  if (!controller_) return;
  if (!bound_) Rebind();
  for (int l = 0; l < layerCount(); ++l) EvaluateLayer(l, deltaTime);
  ApplyPose();
  DeliverEvents();
}

void Animator::EvaluateLayer(int layer, float deltaTime) {
  LayerRuntime& runtime = layers_[layer];
  if (runtime.fading) {
    runtime.fadeElapsed += deltaTime;
    if (runtime.fadeElapsed >= runtime.fadeDuration) runtime.fading = false;
  }
  const AnimatorState& playing = StateOf(layer);
  // Time advances and events are collected for the state playing before any transition, so a state
  // left in this frame still fires the events it passed.
  double from = runtime.time;
  runtime.time += static_cast<double>(deltaTime) * playing.speed * speed_;
  CollectEvents(playing, from, runtime.time);
  // Transitions that wait on no exit time depend only on the parameters and the state: once
  // none holds, none will until one of those changes.
  const bool settled = runtime.settled && runtime.settledState == runtime.state && runtime.settledValues == valuesVersion_;
  if (!settled) {
    if (const AnimatorTransition* t = FindTransition(layer)) {
      StartTransition(layer, *t);
    } else if (!WaitsOnTime(layer)) {
      runtime.settled = true;
      runtime.settledState = runtime.state;
      runtime.settledValues = valuesVersion_;
    }
  }

  // Read again because a transition may just have changed the state. Zero in every channel means
  // the rest pose, so channels the clip does not animate fall back to rest.
  const AnimatorState& current = StateOf(layer);
  std::fill(runtime.pose.begin(), runtime.pose.end(), 0.0f);
  if (current.clip >= 0) {
    const AnimationClip& clip = controller_->clips[current.clip];
    clip.Sample(clip.LocalTime(runtime.time), runtime.pose.data());
  }
  // A fade starts only with a positive duration, so the division is defined. At 0.1 of 0.4 seconds
  // the pose is a quarter of the way to the new state; in the frame that starts the fade it still
  // equals `fadeFrom`.
  if (runtime.fading) {
    float w = runtime.fadeElapsed / runtime.fadeDuration;
    for (size_t i = 0; i < runtime.pose.size(); ++i)
      runtime.pose[i] = runtime.fadeFrom[i] + (runtime.pose[i] - runtime.fadeFrom[i]) * w;
  }
}

// Any-state transitions take priority over the state's own, and within each list the first that
// holds wins, so list order matters. Unless it allows it, an any-state transition does not
// re-enter the state already playing.
const AnimatorTransition* Animator::FindTransition(int layer) const {
  const AnimatorLayer& def = controller_->layers[layer];
  const LayerRuntime& runtime = layers_[layer];
  for (const AnimatorTransition& t : def.anyStateTransitions)
    if ((t.to != runtime.state || t.canTransitionToSelf) && Holds(t, layer)) return &t;
  for (const AnimatorTransition& t : def.states[runtime.state].transitions)
    if (Holds(t, layer)) return &t;
  return nullptr;
}

// Must consider the same two lists as FindTransition. A timed transition can start to hold with no
// parameter change, so a layer that has one is never marked settled.
bool Animator::WaitsOnTime(int layer) const {
  const AnimatorLayer& def = controller_->layers[layer];
  auto timed = [](const AnimatorTransition& t) { return t.hasExitTime; };
  return std::any_of(def.anyStateTransitions.begin(), def.anyStateTransitions.end(), timed) ||
         std::any_of(def.states[layers_[layer].state].transitions.begin(),
                     def.states[layers_[layer].state].transitions.end(), timed);
}

// All conditions must hold, and one failure ends the test. A transition with neither conditions
// nor exit time holds at once; one with exit time 0.9 keeps passing that test in later loops,
// since normalized time does not wrap.
bool Animator::Holds(const AnimatorTransition& t, int layer) const {
  if (t.hasExitTime && NormalizedTime(layer) < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    int v = values_[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v != 0; break;
      case ConditionMode::IfNot: ok = v == 0; break;
      case ConditionMode::Equals: ok = v == c.threshold; break;
      case ConditionMode::NotEqual: ok = v != c.threshold; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Triggers named in the conditions are used up here, so layers evaluated later in the same frame
// no longer see them.
void Animator::StartTransition(int layer, const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger) SetValue(c.parameter, 0);
  LayerRuntime& runtime = layers_[layer];
  // `pose` still holds the previous frame's result, as sampling comes later. A fade that
  // interrupts another therefore starts from the blended pose without a jump.
  runtime.fadeFrom = runtime.pose;
  runtime.fading = t.duration > 0.0f;
  runtime.fadeElapsed = 0.0f;
  runtime.fadeDuration = t.duration;
  EnterState(layer, t.to, t.offset);
}

// The interval includes `from` but not `to`, so an event on a frame boundary fires once. Time that
// stands still or runs backwards fires nothing.
void Animator::CollectEvents(const AnimatorState& state, double from, double to) {
  if (state.clip < 0 || to <= from) return;
  const AnimationClip& clip = controller_->clips[state.clip];
  // Marks where this call's events begin, so that sorting leaves those of earlier layers in front.
  const size_t first = pending_.size();
  for (const ClipEvent& e : clip.events) {
    if (!clip.loop) {
      if (e.time >= from && e.time < to) pending_.push_back({&e, &clip, &state, e.time});
      continue;
    }
    const double length = clip.length;
    // Starts at the first repeat not before `from` and covers every loop a long frame crosses.
    // With length 1 and an event at 0.25, a frame from 0.9 to 1.3 gets ceil(0.65) = 1 and fires at
    // 1.25.
    for (double t = e.time + length * std::ceil((from - e.time) / length); t < to; t += length)
      pending_.push_back({&e, &clip, &state, t});
  }
  // A frame that wraps the loop can catch events out of order; they go out in time order.
  std::stable_sort(pending_.begin() + static_cast<long>(first), pending_.end(),
                   [](const PendingEvent& a, const PendingEvent& b) { return a.at < b.at; });
}

// Each upper layer pulls its masked parts toward its own pose by its weight: 10 below and 30 above
// at 0.5 give 20. All six channels take part, so one that its clip does not animate pulls toward
// rest.
void Animator::ApplyPose() {
  finalPose_ = layers_[0].pose;
  for (int l = 1; l < layerCount(); ++l) {
    const std::vector<uint8_t>& mask = controller_->layers[l].partMask;
    const float w = weights_[l];
    const std::vector<float>& pose = layers_[l].pose;
    for (size_t p = 0; p < mask.size(); ++p) {
      if (!mask[p]) continue;
      for (size_t c = p * PART_CHANNELS; c < (p + 1) * PART_CHANNELS; ++c)
        finalPose_[c] += (pose[c] - finalPose_[c]) * w;
    }
  }
  for (size_t p = 0; p < parts_.size(); ++p) {
    Part& part = parts_[p];
    GameObject* o = part.object.Get();
    if (!o) continue;
    const float* v = &finalPose_[p * PART_CHANNELS];
    const Vector3 angles{v[0], v[1], v[2]};
    // The quaternion is rebuilt only when the angles differ bit for bit from the last ones.
    if (!part.posed || std::memcmp(&angles, &part.posedAngles, sizeof angles) != 0) {
      part.posed = true;
      part.posedAngles = angles;
      part.posedUnit = (part.restRotation * Quaternion::Euler(angles)).Normalized();
    }
    // A part left where it was is not touched: every edit of a transform marks its whole subtree
    // moved, and most parts of a pose only turn, or hold still, from one frame to the next.
    Transform& t = o->transform();
    // Compared with the transform's present rotation, not the last one written, so a turn made
    // from elsewhere is overwritten on the next pose.
    if (!(part.posedUnit == t.localRotation())) t.SetLocalRotationNormalized(part.posedUnit);
    const Vector3 position = part.restPosition + Vector3{v[3], v[4], v[5]};
    if (!(position == t.localPosition())) t.SetLocalPosition(position);
  }
}

void Animator::DeliverEvents() {
  if (pending_.empty()) return;
  // The receivers may change the controller or destroy this object: keep what the events
  // point into, and stop as soon as this animator is gone.
  AnimatorControllerRef keep = controller_;
  std::vector<PendingEvent> events;
  // Swapping leaves `pending_` empty before any receiver runs, so a call back into this animator
  // cannot alter the list being walked.
  events.swap(pending_);
  Ref<Animator> self(this);
  // Held as Refs to Component, so a receiver destroyed by an earlier call reads as null instead of
  // dangling.
  std::vector<Ref<Component>> receivers;
  for (AnimationEventReceiver* r : gameObject().GetComponents<AnimationEventReceiver>())
    receivers.emplace_back(dynamic_cast<Component*>(r));
  for (const PendingEvent& e : events)
    for (const Ref<Component>& receiver : receivers) {
      // Receivers are tested again for every event, since an earlier one may have disabled or
      // destroyed them.
      if (!self) return;
      Component* c = receiver.Get();
      if (!c || !c->isActiveAndEnabled()) continue;
      dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(
          AnimationEvent{e.event->function, e.event->intParameter, e.event->time, e.clip->name, e.state->name});
    }
}

// Loads a path that was set before the animator had a world. Without a path, a controller given to
// the constructor stays in place.
void Animator::Awake() {
  GetWorld().GetService<AnimatorSystem>().Add(*this);
  if (!controllerPath_.empty()) SetController(GetWorld().GetService<AnimatorControllerLibrary>().Load(controllerPath_));
}

// Uses FindService and tests the result, so destruction also works when no AnimatorSystem is
// found.
void Animator::OnDestroy() {
  if (auto* system = GetWorld().FindService<AnimatorSystem>()) system->Remove(*this);
}

}  // namespace engine
