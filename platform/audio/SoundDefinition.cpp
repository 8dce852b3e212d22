/*
 * Reads a sound's JSON text into a SoundDefinition, checking each value on the way. Parse opens
 * the root object and hands every layer to ParseLayer, which passes the envelope and notes on to
 * helpers. Nested objects get a reader with their own path, such as layers[0].envelope, so an
 * error points at the exact field. Once all layers are in, Seconds measures the whole sound and
 * Parse refuses one that is too long to render.
 */
#include "platform/audio/SoundDefinition.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "platform/resources/JsonFieldReader.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr float MIN_NOTE_BEATS = 1e-4f, MAX_NOTE_BEATS = 1e4f;
// Note names run from C-1 to B10 (the noise layers use the high octaves as rates).
constexpr int MIN_OCTAVE = -1, MAX_OCTAVE = 10;
// Octave -1 starts at 0, so B10 is (10 + 1) * 12 + 11 = 143, the upper number in the pitch error
// below.
constexpr double MAX_MIDI = (MAX_OCTAVE + 1) * 12 + 11;

Waveform ParseWave(const std::string& name, JsonFieldReader& r, const std::string& where) {
  static const std::pair<const char*, Waveform> NAMES[] = {{"sine", Waveform::Sine},
                                                           {"square", Waveform::Square},
                                                           {"triangle", Waveform::Triangle},
                                                           {"saw", Waveform::Saw},
                                                           {"noise", Waveform::Noise}};
  for (const auto& [n, w] : NAMES)
    if (name == n) return w;
  // No value is returned after this, so Fail must not come back. The pitch and layers checks below
  // rest on that too.
  r.Fail(where, "unknown waveform '" + name + "'");
}

// "C4:0.5", "C4" or "-:1".
SoundNote ParseNoteToken(std::string_view token, JsonFieldReader& r, const std::string& where) {
  SoundNote note;
  // Without a colon, find gives npos and the whole token is the pitch; the length then keeps its
  // default of 1 beat.
  std::string_view pitch = token.substr(0, token.find(':'));
  if (size_t colon = token.find(':'); colon != std::string_view::npos) {
    std::string_view len = token.substr(colon + 1);
    auto [end, ec] = std::from_chars(len.data(), len.data() + len.size(), note.length);
    // The same range as a note object's length; from_chars also reads "nan" and "inf".
    const bool inRange = note.length >= MIN_NOTE_BEATS && note.length <= MAX_NOTE_BEATS;
    // The end check refuses leftovers, as in "C4:1x"; "C4:" fails because there is no number to
    // read.
    if (ec != std::errc() || end != len.data() + len.size() || !inRange)
      r.Fail(where, "bad note length in '" + std::string(token) + "' (from 0.0001 to 10000 beats)");
  }
  if (pitch == "-") note.rest = true;
  else if (!ParseNoteName(pitch, note.midi)) r.Fail(where, "bad note name in '" + std::string(token) + "'");
  return note;
}

SoundNote ParseNoteObject(const json& value, const std::string& where, const std::string& source) {
  JsonFieldReader r(value, where, source);
  SoundNote note;
  if (const json* p = r.Get("pitch")) {
    if (p->is_number()) {
      // A number may be fractional: 60.5 lies halfway between C4 and C#4, which no note name can
      // say.
      const double midi = p->get<double>();
      if (!(midi >= 0.0 && midi <= MAX_MIDI)) r.Fail(r.PathOf("pitch"), "a MIDI number from 0 to 143");
      note.midi = static_cast<float>(midi);
    }
    else if (p->is_string() && p->get<std::string>() == "-") note.rest = true;
    else if (!p->is_string() || !ParseNoteName(p->get<std::string>(), note.midi))
      r.Fail(r.PathOf("pitch"), "expected a note name, \"-\" or a MIDI number");
  } else {
    r.Fail(where, "a note needs a pitch");
  }
  r.Number("length", note.length, MIN_NOTE_BEATS, MAX_NOTE_BEATS);
  r.Number("velocity", note.velocity, 0.0f, 1.0f);
  // Stays after the last field read, here and in the parsers below: the reader is given no list of
  // keys, so it can only know those already asked for.
  r.RejectUnknown();
  return note;
}

void ParseNotes(const json& value, SoundLayer& layer, JsonFieldReader& r, const std::string& where) {
  if (value.is_string()) {
    std::istringstream tokens(value.get<std::string>());
    // Any run of whitespace separates tokens, line breaks included. A blank string adds no notes,
    // and ParseLayer then refuses the layer.
    for (std::string token; tokens >> token;) layer.notes.push_back(ParseNoteToken(token, r, where));
    return;
  }
  if (!value.is_array()) r.Fail(where, "expected a string of notes or a list");
  for (size_t i = 0; i < value.size(); ++i) {
    std::string at = where + "[" + std::to_string(i) + "]";
    // A string inside a list is a single token: "C4 E4" fails here as a bad note name, though as
    // the plain string form it gives two notes.
    if (value[i].is_string()) layer.notes.push_back(ParseNoteToken(value[i].get<std::string>(), r, at));
    else layer.notes.push_back(ParseNoteObject(value[i], at, r.file()));
  }
}

SoundEnvelope ParseEnvelope(const json& value, const std::string& where, const std::string& source) {
  JsonFieldReader r(value, where, source);
  SoundEnvelope e;
  r.Number("attack", e.attack, 0.0f, 60.0f);
  r.Number("decay", e.decay, 0.0f, 60.0f);
  r.Number("sustain", e.sustain, 0.0f, 1.0f);
  // Seconds adds the longest release to the sound's length, so a long one uses up part of the 600
  // seconds allowed.
  r.Number("release", e.release, 0.0f, 60.0f);
  r.RejectUnknown();
  return e;
}

SoundLayer ParseLayer(const json& value, const std::string& where, const std::string& source) {
  JsonFieldReader r(value, where, source);
  SoundLayer layer;
  if (const json* w = r.Get("wave")) {
    if (!w->is_string()) r.Fail(r.PathOf("wave"), "expected a waveform name");
    layer.wave = ParseWave(w->get<std::string>(), r, r.PathOf("wave"));
  }
  r.Number("duty", layer.duty, 0.01f, 0.99f);
  r.Number("volume", layer.volume, 0.0f, 4.0f);
  r.Number("pan", layer.pan, -1.0f, 1.0f);
  r.Number("transpose", layer.transpose, -96.0f, 96.0f);
  r.Number("start", layer.start, 0.0f, 1e4f);
  r.Integer("repeat", layer.repeat, 1, 10000);
  if (const json* e = r.Get("envelope")) layer.envelope = ParseEnvelope(*e, r.PathOf("envelope"), source);
  if (const json* v = r.Get("vibrato")) {
    JsonFieldReader vr(*v, r.PathOf("vibrato"), source);
    vr.Number("rate", layer.vibratoRate, 0.0f, 100.0f);
    vr.Number("depth", layer.vibratoDepth, 0.0f, 24.0f);
    vr.RejectUnknown();
  }
  r.Number("slide", layer.slide, -96.0f, 96.0f);
  r.Number("lowpass", layer.lowpass, 0.0f, 24000.0f);
  r.Number("highpass", layer.highpass, 0.0f, 24000.0f);
  if (const json* n = r.Get("notes")) ParseNotes(*n, layer, r, r.PathOf("notes"));
  // Catches a missing field, an empty string and an empty list alike. A layer made only of rests
  // passes.
  if (layer.notes.empty()) r.Fail(where, "a layer needs notes");
  r.RejectUnknown();
  return layer;
}

}  // namespace

float SoundLayer::LengthInBeats() const {
  float beats = 0.0f;
  for (const SoundNote& n : notes) beats += n.length;
  // The starting silence counts once, however often the notes repeat: start 4, notes of 1 + 0.5 +
  // 0.5 + 1 = 3 beats and repeat 2 give 4 + 3 * 2 = 10. Rests count like notes.
  return start + beats * static_cast<float>(repeat);
}

bool SoundDefinition::IsStereo() const {
  for (const SoundLayer& l : layers)
    if (l.pan != 0.0f) return true;
  return false;
}

SoundDefinition SoundDefinition::Parse(std::string_view text, const std::string& source) {
  const json root = ParseDataJson(text, source);
  JsonFieldReader r(root, "", source);
  SoundDefinition def;
  r.Number("tempo", def.tempo, 1.0f, 1000.0f);
  r.Number("volume", def.volume, 0.0f, 4.0f);
  r.Flag("loop", def.loop);
  r.Number("length", def.length, 0.0f, 1e4f);
  const json* layers = r.Get("layers");
  // Has to come before the loop, which dereferences layers; the null test comes first for the same
  // reason.
  if (!layers || !layers->is_array() || layers->empty()) r.Fail("layers", "expected a list of at least one layer");
  for (size_t i = 0; i < layers->size(); ++i)
    def.layers.push_back(ParseLayer((*layers)[i], "layers[" + std::to_string(i) + "]", source));
  r.RejectUnknown();
  // Every sound is rendered whole into memory: one of hours would take more than there is.
  if (!(def.Seconds() <= MAX_SECONDS)) r.Fail("", "the sound lasts longer than 600 seconds, the most a sound may last");
  return def;
}

double SoundDefinition::Seconds() const {
  // A positive length replaces the layers' own lengths, even when their notes run longer;
  // otherwise the longest layer decides.
  double beats = length;
  double release = 0.0;
  for (const SoundLayer& l : layers) {
    if (length <= 0.0f) beats = std::max(beats, static_cast<double>(l.LengthInBeats()));
    release = std::max(release, static_cast<double>(l.envelope.release));
  }
  // The longest release is added even if its layer ends early, so this is an upper bound. At tempo
  // 120 a beat takes 0.5 s: 16 beats and a release of 0.2 give 8.2 s.
  return beats * SecondsPerBeat() + release;
}

bool ParseNoteName(std::string_view name, float& midi) {
  static constexpr int SEMITONES[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty()) return false;
  // The cast matters because toupper is undefined for negative char values. Lower-case names such
  // as "c4" are accepted.
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semitone = SEMITONES[letter - 'A'];
  size_t i = 1;
  // Only a lower-case b after the letter is a flat, so "Bb3" is B lowered by one: (3 + 1) * 12 +
  // 11 - 1 = 58.
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
  int octave = 0;
  auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
  // A missing octave or trailing text fails. from_chars takes a minus but no plus, so "C-1" is
  // read and "C+4" is not. On any failure midi is left as it was.
  if (ec != std::errc() || end != name.data() + name.size() || i == name.size()) return false;
  if (octave < MIN_OCTAVE || octave > MAX_OCTAVE) return false;
  midi = static_cast<float>((octave + 1) * 12 + semitone);
  return true;
}

}  // namespace engine
