#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  int defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
  int parameter = 0;
  ConditionMode mode = ConditionMode::If;
  int threshold = 0;
};

struct AnimatorTransition {
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;        // normalised time of the source state
  float duration = 0.15f;       // crossfade, seconds
  float offset = 0.0f;          // normalised time the destination starts from
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  int clip = -1;  // index into the controller's clips; -1: holds the rest pose
  float speed = 1.0f;
  std::vector<AnimatorTransition> transitions;  // checked in order
};

struct AnimatorLayer {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;  // checked before the state's own
  std::vector<uint8_t> partMask;  // per part: some clip of this layer moves it

  int FindState(std::string_view name) const;
};

// A state machine for figures, loaded from JSON (assets/Animation/*.json):
//
//   {
//     "parameters": { "Run": "trigger", "Carrying": "bool", "Level": "int" },
//     "clips": {
//       "Walk": {
//         "length": 0.8, "loop": true, "interpolation": "smooth",   (or "linear")
//         "parts": {                 part names are the names of child objects of the figure
//           "LegL": { "rotation.x": [[0, 25], [0.4, -25], [0.8, 25]] },
//           "Body": { "position.y": [[0, 0], [0.2, 0.04], [0.4, 0]] }
//         },                         channels: rotation.x|y|z in degrees, position.x|y|z;
//                                    keys at least 0.0001 s apart, values within ±100000
//         "events": [ { "time": 0.2, "function": "FeetTouch", "int": 1 } ]
//       }
//     },
//     "layers": [ {
//       "name": "Base", "weight": 1, "default": "Idle",
//       "states": { "Idle": { "clip": "Idle" }, "Walk": { "clip": "Walk", "speed": 1.2 } },
//       "transitions": [
//         { "from": "Any", "to": "Walk", "when": ["Run"], "duration": 0.1 },
//         { "from": "Walk", "to": "Idle", "when": ["!Carrying", "Level > 2"], "exitTime": 1 }
//       ] } ]
//   }
//
// A condition is a trigger or bool name (set / true), "!" and a bool name (false), or an
// integer name, one of == != > < and a number. Triggers are used up by the transition they
// fire. Later layers override the parts their clips move, by their weight.
class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<std::string> parts;  // every part some clip moves
  std::vector<AnimatorLayer> layers;

  int FindParameter(std::string_view name) const;

  // `source` names the file in errors, which also name the field:
  // "Animation/Character: layers[0].transitions[2].when[0]: unknown parameter 'Jump'".
  static std::shared_ptr<const AnimatorController> Parse(std::string_view json, const std::string& source);

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  friend class AnimatorControllerParser;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> parameterIndex_;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace engine
