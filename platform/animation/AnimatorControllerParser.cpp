/*
 * Turns controller JSON into an AnimatorController, replacing references by name with indices and
 * stopping at the first error with the path of the bad field. The order of work is fixed:
 * parameters and clips come before layers, because conditions look up parameters and states look
 * up clips; within a layer, states come before the default and the transitions that name them.
 * Clips also fill the shared list of parts, which has to be complete before a layer sizes its part
 * mask. The order of fields in the file does not matter, since they are fetched by name.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/animation/AnimatorController.h"
#include "platform/resources/JsonFieldReader.h"

namespace engine {

namespace {

using nlohmann::json;

// One upper limit, in seconds, for clip lengths, key times and crossfade durations alike.
constexpr float MAX_SECONDS = 3600.0f;
// Channels hold degrees and world units. Bounding them and the gap between keys bounds every
// tangent of a smooth curve, so no pose between keys can overflow a float.
constexpr double MAX_CHANNEL_VALUE = 1e5;
constexpr float MIN_KEY_GAP = 1e-4f;
constexpr double MAX_EXIT_TIME = 1e4;

// The position in NAMES is the channel number, used for the curve slot and the mask bit alike:
// "rotation.x" is 0 and "position.y" is 4. Reordering the list would change the meaning of both.
// Matching is exact, and -1 makes ParseTrack reject the name.
int ChannelIndex(const std::string& name) {
  static const char* NAMES[PART_CHANNELS] = {"rotation.x", "rotation.y", "rotation.z",
                                             "position.x", "position.y", "position.z"};
  for (int c = 0; c < PART_CHANNELS; ++c)
    if (name == NAMES[c]) return c;
  return -1;
}

}  // namespace

// Builds a controller from its JSON, field by field, checking every name it refers to.
class AnimatorControllerParser {
 public:
  AnimatorControllerParser(std::string source) : source_(std::move(source)) {}

  std::shared_ptr<const AnimatorController> Parse(std::string_view text) {
    const json root = ParseDataJson(text, source_);
    // Held by a shared_ptr from the start, so an error thrown halfway releases the partly built
    // controller and the caller never sees it.
    auto controller = std::make_shared<AnimatorController>();
    c_ = controller.get();
    c_->name = source_;
    JsonFieldReader r(root, "", source_);
    if (const json* p = r.Get("parameters")) ParseParameters(*p);
    if (const json* clips = r.Get("clips")) ParseClips(*clips);
    const json& layers = r.Require("layers");
    if (!layers.is_array() || layers.empty()) r.Fail("layers", "expected a list of at least one layer");
    for (size_t i = 0; i < layers.size(); ++i) c_->layers.push_back(ParseLayer(layers[i], "layers[" + std::to_string(i) + "]"));
    r.RejectUnknown();
    return controller;
  }

 private:
  // Never returns, so the code after a failed check can rely on what was checked: ParseCondition
  // uses c.parameter as an index right after refusing a negative one.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const { FailDataAt(source_, where, what); }

  // The file gives a parameter only its type. Nothing here sets defaultValue, so it stays 0:
  // triggers start unset, bools false and integers 0.
  void ParseParameters(const json& object) {
    JsonFieldReader r(object, "parameters", source_);
    for (auto it = object.begin(); it != object.end(); ++it) {
      r.Get(it.key());
      std::string where = r.PathOf(it.key());
      AnimatorParameter p;
      p.name = it.key();
      // A type that is not a string becomes an empty one, so it ends in the same error as an
      // unknown word instead of a JSON type exception.
      std::string type = it->is_string() ? it->get<std::string>() : "";
      if (type == "trigger") p.type = AnimatorParameterType::Trigger;
      else if (type == "bool") p.type = AnimatorParameterType::Bool;
      else if (type == "int") p.type = AnimatorParameterType::Int;
      else Fail(where, "expected \"trigger\", \"bool\" or \"int\"");
      // The size before the push is the index the parameter is about to get, so this line has to
      // stay ahead of the push_back, which also moves the name away.
      c_->parameterIndex_.emplace(p.name, static_cast<int>(c_->parameters.size()));
      c_->parameters.push_back(std::move(p));
    }
  }

  void ParseClips(const json& object) {
    JsonFieldReader r(object, "clips", source_);
    // nlohmann::json keeps object members sorted by key, so indices follow the names and not the
    // file: with "Walk" written before "Idle", Idle still gets the lower index. The same goes for
    // parameters and states.
    for (auto it = object.begin(); it != object.end(); ++it) {
      r.Get(it.key());
      c_->clips.push_back(ParseClip(it.key(), *it, r.PathOf(it.key())));
    }
  }

  AnimationClip ParseClip(const std::string& name, const json& value, const std::string& where) {
    JsonFieldReader r(value, where, source_);
    AnimationClip clip;
    clip.name = name;
    // Length and loop have to be read before parts and events: ParseCurve checks key times against
    // the length and passes both on to the curve, and ParseEvents limits event times by the
    // length.
    r.Number("length", clip.length, 1e-3f, MAX_SECONDS);
    r.Flag("loop", clip.loop);
    std::string interpolation = r.String("interpolation", false);
    if (!interpolation.empty() && interpolation != "smooth" && interpolation != "linear")
      Fail(r.PathOf("interpolation"), "expected \"smooth\" or \"linear\"");
    // Only an explicit "linear" turns smoothing off; a clip whose interpolation is empty is
    // smooth.
    bool smooth = interpolation != "linear";
    if (const json* parts = r.Get("parts")) {
      JsonFieldReader pr(*parts, r.PathOf("parts"), source_);
      for (auto it = parts->begin(); it != parts->end(); ++it) {
        pr.Get(it.key());
        clip.tracks.push_back(ParseTrack(it.key(), *it, pr.PathOf(it.key()), clip, smooth));
      }
    }
    if (const json* events = r.Get("events")) ParseEvents(*events, r.PathOf("events"), clip);
    r.RejectUnknown();
    return clip;
  }

  AnimationClip::Track ParseTrack(const std::string& part, const json& value, const std::string& where,
                                  const AnimationClip& clip, bool smooth) {
    JsonFieldReader r(value, where, source_);
    AnimationClip::Track track;
    track.part = PartIndex(part);
    for (auto it = value.begin(); it != value.end(); ++it) {
      r.Get(it.key());
      std::string at = r.PathOf(it.key());
      int channel = ChannelIndex(it.key());
      if (channel < 0) Fail(at, "unknown channel (rotation.x|y|z or position.x|y|z)");
      track.curves[channel] = ParseCurve(*it, at, clip, smooth);
      // One bit per channel that has a curve: rotation.x and position.y together give 1 + 16 = 17.
      // Entries of `curves` whose bit is clear were not set by the file.
      track.channelMask |= static_cast<uint8_t>(1u << channel);
    }
    return track;
  }

  // Builds one channel's curve from its [time, value] pairs. A single key is enough, but an empty
  // list is an error. Each key is compared with the one before it, so the list must already be in
  // time order; unlike events, keys are not sorted here.
  AnimationCurve ParseCurve(const json& value, const std::string& where, const AnimationClip& clip, bool smooth) {
    if (!value.is_array() || value.empty()) Fail(where, "expected a list of [time, value] keys");
    std::vector<AnimationCurve::Key> keys;
    for (size_t i = 0; i < value.size(); ++i) {
      const json& k = value[i];
      std::string at = where + "[" + std::to_string(i) + "]";
      if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) Fail(at, "expected [time, value]");
      // From here to the end of the loop body `value` is the key's number and hides the JSON list
      // of the same name.
      const double time = k[0].get<double>(), value = k[1].get<double>();
      // Compared as the float it becomes: a key at the clip's end stays there.
      if (time < 0.0 || time > MAX_SECONDS || static_cast<float>(time) > clip.length)
        Fail(at, "time outside the clip's length");
      if (std::fabs(value) > MAX_CHANNEL_VALUE) Fail(at, "a value from -100000 to 100000");
      AnimationCurve::Key key{static_cast<float>(time), static_cast<float>(value)};
      if (!keys.empty() && !(key.time >= keys.back().time + MIN_KEY_GAP))
        Fail(at, "keys must be in increasing time, at least 0.0001 s apart");
      keys.push_back(key);
    }
    // The last argument is the loop length, with 0 standing for a clip that does not loop. A real
    // length cannot be mistaken for that, as ParseClip asks for at least 0.001 s.
    return AnimationCurve(std::move(keys), smooth, clip.loop ? clip.length : 0.0f);
  }

  void ParseEvents(const json& list, const std::string& where, AnimationClip& clip) {
    if (!list.is_array()) Fail(where, "expected a list of events");
    for (size_t i = 0; i < list.size(); ++i) {
      JsonFieldReader r(list[i], where + "[" + std::to_string(i) + "]", source_);
      ClipEvent e;
      r.Number("time", e.time, 0.0f, clip.length);
      e.function = r.String("function", true);
      r.Integer("int", e.intParameter, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      r.RejectUnknown();
      clip.events.push_back(std::move(e));
    }
    // Events may be listed in any order in the file. The stable sort keeps file order among equal
    // times: events at 0.4, 0.2 and 0.2 become the two at 0.2 as they were written, then the one
    // at 0.4.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }

  AnimatorLayer ParseLayer(const json& value, const std::string& where) {
    JsonFieldReader r(value, where, source_);
    AnimatorLayer layer;
    layer.name = r.String("name", false);
    r.Number("weight", layer.weight, 0.0f, 1.0f);
    const json& states = r.Require("states");
    JsonFieldReader sr(states, r.PathOf("states"), source_);
    for (auto it = states.begin(); it != states.end(); ++it) {
      sr.Get(it.key());
      layer.states.push_back(ParseState(it.key(), *it, sr.PathOf(it.key())));
    }
    if (layer.states.empty()) Fail(r.PathOf("states"), "a layer needs states");
    std::string initial = r.String("default", true);
    // Looked up by name because the states are not in file order, so "the first state" would not
    // be the first one written.
    layer.defaultState = layer.FindState(initial);
    if (layer.defaultState < 0) Fail(r.PathOf("default"), "unknown state '" + initial + "'");
    if (const json* transitions = r.Get("transitions")) ParseTransitions(*transitions, r.PathOf("transitions"), layer);
    r.RejectUnknown();
    // The mask has one entry for each part of the whole controller, not just of this layer, so a
    // track's part index can be used directly. Only clips used by a state of this layer mark
    // parts; a layer whose states have no clips gets all zeros.
    layer.partMask.assign(c_->parts.size(), 0);
    for (const AnimatorState& s : layer.states)
      if (s.clip >= 0)
        for (const AnimationClip::Track& t : c_->clips[s.clip].tracks) layer.partMask[t.part] = 1;
    return layer;
  }

  AnimatorState ParseState(const std::string& name, const json& value, const std::string& where) {
    JsonFieldReader r(value, where, source_);
    AnimatorState state;
    state.name = name;
    std::string clip = r.String("clip", false);
    if (!clip.empty()) {
      // Clip names are keys of one JSON object and so are unique; at most one matches, and going
      // on after a match changes nothing. A state without a clip name skips this and keeps -1.
      for (size_t i = 0; i < c_->clips.size(); ++i)
        if (c_->clips[i].name == clip) state.clip = static_cast<int>(i);
      if (state.clip < 0) Fail(r.PathOf("clip"), "unknown clip '" + clip + "'");
    }
    r.Number("speed", state.speed, 0.0f, 100.0f);
    r.RejectUnknown();
    return state;
  }

  // Adds the transitions to states that are already in the layer. The `to` index and the place to
  // store each transition both depend on that list being complete, which also lets a transition
  // lead to any state of the layer. File order is kept within each list, and it decides which
  // transition is tried first.
  void ParseTransitions(const json& list, const std::string& where, AnimatorLayer& layer) {
    if (!list.is_array()) Fail(where, "expected a list of transitions");
    for (size_t i = 0; i < list.size(); ++i) {
      JsonFieldReader r(list[i], where + "[" + std::to_string(i) + "]", source_);
      AnimatorTransition t;
      std::string from = r.String("from", true);
      std::string to = r.String("to", true);
      t.to = layer.FindState(to);
      if (t.to < 0) Fail(r.PathOf("to"), "unknown state '" + to + "'");
      if (const json* when = r.Get("when")) t.conditions = ParseConditions(*when, r.PathOf("when"));
      if (const json* exit = r.Get("exitTime")) {
        t.hasExitTime = true;
        // Normalised time, so 2.5 is halfway through a looping state's third play.
        if (!exit->is_number() || !(exit->get<double>() >= 0.0 && exit->get<double>() <= MAX_EXIT_TIME))
          Fail(r.PathOf("exitTime"), "expected a number from 0 to 10000");
        t.exitTime = exit->get<float>();
      }
      r.Number("duration", t.duration, 0.0f, MAX_SECONDS);
      r.Number("offset", t.offset, 0.0f, 1.0f);
      r.Flag("toSelf", t.canTransitionToSelf);
      // An empty condition list has nothing that could fail, so without an exit time the
      // transition would have nothing to wait for.
      if (t.conditions.empty() && !t.hasExitTime) Fail(r.path(), "a transition needs conditions or an exit time");
      r.RejectUnknown();
      // "Any" is reserved as a source and tested before the state names. It has no special meaning
      // in `to`, which is looked up like any other state.
      if (from == "Any") {
        layer.anyStateTransitions.push_back(std::move(t));
        continue;
      }
      int source = layer.FindState(from);
      if (source < 0) Fail(r.PathOf("from"), "unknown state '" + from + "'");
      layer.states[source].transitions.push_back(std::move(t));
    }
  }

  std::vector<AnimatorCondition> ParseConditions(const json& list, const std::string& where) {
    if (!list.is_array()) Fail(where, "expected a list of conditions");
    std::vector<AnimatorCondition> out;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = where + "[" + std::to_string(i) + "]";
      if (!list[i].is_string()) Fail(at, "expected a condition such as \"Run\", \"!Carrying\" or \"Level > 2\"");
      out.push_back(ParseCondition(list[i].get<std::string>(), at));
    }
    return out;
  }

  // Splits the text at white space and decides by the number of words: one is a trigger or bool
  // test, three an integer comparison. "Level > 2" gives parameter Level, mode Greater and
  // threshold 2. The spaces matter: "Level>2" is a single word and is looked up whole as a
  // parameter name.
  AnimatorCondition ParseCondition(const std::string& text, const std::string& where) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    AnimatorCondition c;
    // The "!" has to touch the name. In "! Carrying" there are two words, so the name looked up is
    // "!" itself.
    bool negated = words.size() == 1 && words[0].size() > 1 && words[0][0] == '!';
    std::string name = words.empty() ? "" : (negated ? words[0].substr(1) : words[0]);
    c.parameter = c_->FindParameter(name);
    if (c.parameter < 0) Fail(where, "unknown parameter '" + name + "'");
    AnimatorParameterType type = c_->parameters[c.parameter].type;
    if (words.size() == 1) {
      if (type == AnimatorParameterType::Int) Fail(where, "an integer needs a comparison, such as \"" + name + " == 1\"");
      if (negated && type == AnimatorParameterType::Trigger) Fail(where, "a trigger cannot be negated");
      c.mode = negated ? ConditionMode::IfNot : ConditionMode::If;
      return c;
    }
    // Also turns away comparisons on bools and triggers, such as "Carrying == 1". Past this line
    // there are exactly three words, so words[1] and words[2] exist.
    if (words.size() != 3 || type != AnimatorParameterType::Int) Fail(where, "cannot read condition '" + text + "'");
    static const std::pair<const char*, ConditionMode> OPS[] = {{"==", ConditionMode::Equals},
                                                                {"!=", ConditionMode::NotEqual},
                                                                {">", ConditionMode::Greater},
                                                                {"<", ConditionMode::Less}};
    auto op = std::find_if(std::begin(OPS), std::end(OPS), [&](const auto& o) { return words[1] == o.first; });
    if (op == std::end(OPS)) Fail(where, "unknown comparison '" + words[1] + "'");
    c.mode = op->second;
    try {
      size_t used = 0;
      c.threshold = std::stoi(words[2], &used);
      // stoi stops at the first character it cannot use and reports no error: "2.5" gives 2 with
      // one character used out of three. Throwing here sends such text to the handler below, which
      // also takes stoi's own exceptions for text without a number and for numbers too large for
      // an int.
      if (used != words[2].size()) throw std::invalid_argument(words[2]);
    } catch (const std::logic_error&) {
      Fail(where, "expected a whole number after '" + words[1] + "'");
    }
    return c;
  }

  // Gives each part name one index for the whole controller, in order of first appearance across
  // the clips. Two clips that move "Body" share its index, which is what lets layers and clips
  // refer to the same part.
  int PartIndex(const std::string& part) {
    auto it = std::find(c_->parts.begin(), c_->parts.end(), part);
    if (it != c_->parts.end()) return static_cast<int>(it - c_->parts.begin());
    c_->parts.push_back(part);
    return static_cast<int>(c_->parts.size() - 1);
  }

  std::string source_;
  // Borrowed from the shared_ptr local to Parse, which sets it before any other method runs; not
  // to be used after Parse has returned.
  AnimatorController* c_ = nullptr;
};

// Each call has its own parser, so nothing carries over from one file to the next.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json, const std::string& source) {
  return AnimatorControllerParser(source).Parse(json);
}

}  // namespace engine
