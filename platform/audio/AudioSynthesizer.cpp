#include "platform/audio/AudioSynthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/math/Mathf.h"

namespace engine {

namespace {

constexpr double SR = AudioClip::SAMPLE_RATE;
constexpr float SILENCE = 1e-4f;  // trailing samples below this are trimmed from one-shot sounds
constexpr size_t CONTROL_FRAMES = 32;  // slides and vibrato recompute their pitch this often

// Softens the corners of square and saw waves, which would otherwise alias into hiss.
float PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0.0f;
}

// sin(2π·phase) for a phase in [0, 1): a parabola with one refining step, within 0.1 % of the
// true sine and several times cheaper, which is what a music loop of many layers needs.
float FastSine(double phase) {
  float z = static_cast<float>(phase) * 2.0f - 1.0f;  // sin(2π·phase) = -sin(π·z), z in [-1, 1)
  float y = 4.0f * z * (1.0f - std::fabs(z));
  y = 0.225f * (y * std::fabs(y) - y) + y;
  return -y;
}

// A small deterministic generator for noise layers.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

class Oscillator {
 public:
  explicit Oscillator(uint32_t seed) : noise_(seed), held_(noise_.Next()) {}

  // One sample at the current phase, then the phase moves by `cycles` (frequency / rate). The
  // wave is a template argument so the loop over a note's samples carries no switch.
  template <Waveform W>
  float Next(double cycles, float duty) {
    double t = phase_;
    phase_ += cycles;
    if (phase_ >= 1.0) {
      phase_ -= std::floor(phase_);
      if constexpr (W == Waveform::Noise) held_ = noise_.Next();
    }
    if constexpr (W == Waveform::Sine) return FastSine(t);
    if constexpr (W == Waveform::Triangle) return static_cast<float>(4.0 * std::fabs(t - 0.5) - 1.0);
    if constexpr (W == Waveform::Saw) return static_cast<float>(2.0 * t - 1.0) - PolyBlep(t, cycles);
    if constexpr (W == Waveform::Square) {
      double falling = t + 1.0 - duty;  // in (0, 2)
      if (falling >= 1.0) falling -= 1.0;
      return (t < duty ? 1.0f : -1.0f) + PolyBlep(t, cycles) - PolyBlep(falling, cycles);
    }
    return held_;
  }
  void Restart() { phase_ = 0.0; }

 private:
  NoiseSource noise_;
  double phase_ = 0.0;
  float held_;
};

// The envelope's level while the note is held, `t` seconds after it started.
float HeldLevel(const SoundEnvelope& e, double t) {
  if (t < e.attack) return static_cast<float>(t / e.attack);
  if (t < e.attack + e.decay) return static_cast<float>(1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay);
  return e.sustain;
}

// One straight piece of an envelope: `frames` samples from `level`, moving by `step` each.
struct Ramp {
  size_t frames;
  float level;
  float step;

  bool Silent() const { return frames == 0 || (level == 0.0f && step == 0.0f); }
};

// A note's envelope as straight pieces: attack, decay and sustain, cut off where the note
// ends, then the release from the level it had reached.
std::array<Ramp, 4> EnvelopeRamps(const SoundEnvelope& e, double gateSeconds) {
  auto frames = [](double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * SR); };
  const size_t gate = frames(gateSeconds);
  const size_t attack = std::min(frames(e.attack), gate);
  const size_t decay = std::min(frames(e.decay), gate - attack);
  const size_t release = frames(e.release);
  const float atGate = HeldLevel(e, gateSeconds);
  return {{{attack, 0.0f, attack > 0 ? 1.0f / static_cast<float>(frames(e.attack)) : 0.0f},
           {decay, 1.0f, decay > 0 ? -(1.0f - e.sustain) / static_cast<float>(frames(e.decay)) : 0.0f},
           {gate - attack - decay, e.sustain, 0.0f},
           {release, atGate, release > 0 ? -atGate / static_cast<float>(release) : 0.0f}}};
}

// The frames of a layer's buffer that may hold sound; the buffer is zero outside them.
struct Span {
  size_t begin = 0;
  size_t end = 0;
};

// Adds one note into `buffer` from `startFrame`, its release ringing past its length, and
// returns the frames it wrote. Pieces of the envelope after the last audible one are skipped:
// a note restarts its wave, so nothing of them reaches the next note — except noise, whose
// generator runs on from note to note.
template <Waveform W>
size_t RenderNote(const SoundLayer& layer, const SoundNote& note, Oscillator& osc, size_t startFrame,
                  double gateSeconds, std::vector<float>& buffer) {
  const double base = 440.0 * std::exp2((note.midi + layer.transpose - 69.0) / 12.0);
  const bool modulated = layer.slide != 0.0f || layer.vibratoDepth != 0.0f;
  std::array<Ramp, 4> ramps = EnvelopeRamps(layer.envelope, gateSeconds);
  size_t audible = ramps.size();
  if (W != Waveform::Noise)
    while (audible > 0 && (note.velocity == 0.0f || ramps[audible - 1].Silent())) --audible;
  osc.Restart();
  double cycles = base / SR;
  size_t i = 0;
  for (size_t r = 0; r < audible; ++r) {
    float level = ramps[r].level * note.velocity;
    const float step = ramps[r].step * note.velocity;
    for (size_t k = 0; k < ramps[r].frames && startFrame + i < buffer.size(); ++k, ++i) {
      if (modulated && i % CONTROL_FRAMES == 0) {
        double t = static_cast<double>(i) / SR;
        double semis = layer.slide * std::min(1.0, t / gateSeconds) +
                       layer.vibratoDepth * std::sin(2.0 * Mathf::PI * layer.vibratoRate * t);
        cycles = base * std::exp2(semis / 12.0) / SR;
      }
      buffer[startFrame + i] += osc.Next<W>(cycles, layer.duty) * level;
      level += step;
    }
  }
  return i;
}

template <Waveform W>
Span RenderNotes(const SoundLayer& layer, uint32_t seed, double secondsPerBeat, std::vector<float>& buffer) {
  Oscillator osc(seed);
  Span span{buffer.size(), 0};
  double beat = layer.start;
  for (int r = 0; r < layer.repeat; ++r)
    for (const SoundNote& note : layer.notes) {
      if (!note.rest) {
        const auto start = static_cast<size_t>(std::llround(beat * secondsPerBeat * SR));
        if (size_t written = RenderNote<W>(layer, note, osc, start, note.length * secondsPerBeat, buffer)) {
          span.begin = std::min(span.begin, start);
          span.end = std::max(span.end, start + written);
        }
      }
      beat += note.length;
    }
  return span.end > 0 ? span : Span{};
}

// A filter's state below this is flushed to zero: far under anything a float mix can carry
// next to audible sound, and it keeps the decaying tails out of the slow denormal range and
// lets the filters stop once the layer has gone quiet.
constexpr float FLUSH = 1e-20f;

// One-pole filters over the layer's sound. Their tails ring past the last note until they
// flush to zero, and the returned span grows to hold them.
// A lowpass keeps what the one-pole follower tracks; a highpass keeps what it leaves.
template <bool HIGHPASS>
Span OnePole(float cutoff, Span span, std::vector<float>& buffer) {
  const auto a = static_cast<float>(1.0 - std::exp(-2.0 * Mathf::PI * cutoff / SR));
  float low = 0.0f;
  size_t f = span.begin;
  for (; f < buffer.size(); ++f) {
    low += a * (buffer[f] - low);
    if (std::fabs(low) < FLUSH) {
      low = 0.0f;
      if (f >= span.end) break;
    }
    buffer[f] = HIGHPASS ? buffer[f] - low : low;
  }
  span.end = std::max(span.end, f);
  return span;
}

Span ApplyFilters(const SoundLayer& layer, Span span, std::vector<float>& buffer) {
  if (layer.lowpass > 0.0f) span = OnePole<false>(layer.lowpass, span, buffer);
  if (layer.highpass > 0.0f) span = OnePole<true>(layer.highpass, span, buffer);
  return span;
}

Span RenderLayer(const SoundLayer& layer, uint32_t seed, double secondsPerBeat, std::vector<float>& buffer) {
  Span span;
  switch (layer.wave) {
    case Waveform::Sine: span = RenderNotes<Waveform::Sine>(layer, seed, secondsPerBeat, buffer); break;
    case Waveform::Square: span = RenderNotes<Waveform::Square>(layer, seed, secondsPerBeat, buffer); break;
    case Waveform::Triangle: span = RenderNotes<Waveform::Triangle>(layer, seed, secondsPerBeat, buffer); break;
    case Waveform::Saw: span = RenderNotes<Waveform::Saw>(layer, seed, secondsPerBeat, buffer); break;
    case Waveform::Noise: span = RenderNotes<Waveform::Noise>(layer, seed, secondsPerBeat, buffer); break;
  }
  return ApplyFilters(layer, span, buffer);
}

// Adds the layer's sound into the clip's interleaved samples with its gain and pan.
void MixLayer(const SoundLayer& layer, float gain, const std::vector<float>& buffer, Span span, int channels,
              std::vector<float>& out) {
  if (channels == 1) {
    for (size_t f = span.begin; f < span.end; ++f) out[f] += buffer[f] * gain;
    return;
  }
  // Equal-power pan, scaled so a centred layer keeps its mono level in both ears.
  const float angle = (layer.pan + 1.0f) * Mathf::PI * 0.25f;
  const float left = gain * std::cos(angle) * std::sqrt(2.0f), right = gain * std::sin(angle) * std::sqrt(2.0f);
  for (size_t f = span.begin; f < span.end; ++f) {
    out[f * 2] += buffer[f] * left;
    out[f * 2 + 1] += buffer[f] * right;
  }
}

// Loops fold what rings past their end back onto their start; one-shots lose trailing silence.
void FinishLength(std::vector<float>& out, int channels, size_t bodyFrames, bool loop) {
  size_t frames = out.size() / static_cast<size_t>(channels);
  if (loop && bodyFrames > 0) {
    for (size_t f = bodyFrames; f < frames; ++f)
      for (int c = 0; c < channels; ++c) out[(f % bodyFrames) * channels + c] += out[f * channels + c];
    out.resize(bodyFrames * channels);
    return;
  }
  while (frames > 1 && std::fabs(out[(frames - 1) * channels]) < SILENCE &&
         std::fabs(out[(frames - 1) * channels + channels - 1]) < SILENCE)
    --frames;
  out.resize(frames * channels);
}

// Frames of the body (where the last beat ends) and of the whole render (the body and the
// longest release, with a little room).
struct Extent {
  size_t bodyFrames;
  size_t totalFrames;
};

Extent ExtentOf(const SoundDefinition& def) {
  float beats = def.length;
  float longestRelease = 0.0f;
  for (const SoundLayer& l : def.layers) {
    if (def.length <= 0.0f) beats = std::max(beats, l.LengthInBeats());
    longestRelease = std::max(longestRelease, l.envelope.release);
  }
  const auto bodyFrames = static_cast<size_t>(std::llround(beats * def.SecondsPerBeat() * SR));
  return {bodyFrames, bodyFrames + static_cast<size_t>((longestRelease + 0.05) * SR)};
}

int ChannelsOf(const SoundDefinition& def) { return def.IsStereo() ? 2 : 1; }

}  // namespace

namespace AudioSynthesizer {

size_t LoopFrames(const SoundDefinition& def) { return def.loop ? ExtentOf(def).bodyFrames : 0; }

std::vector<float> Render(const SoundDefinition& def, const std::stop_token& stop) {
  const Extent extent = ExtentOf(def);
  const int channels = ChannelsOf(def);
  std::vector<float> out(extent.totalFrames * channels, 0.0f);
  std::vector<float> layerBuffer(extent.totalFrames, 0.0f);
  for (size_t i = 0; i < def.layers.size(); ++i) {
    if (stop.stop_requested()) return {};
    const SoundLayer& layer = def.layers[i];
    const Span span = RenderLayer(layer, static_cast<uint32_t>(i + 1), def.SecondsPerBeat(), layerBuffer);
    MixLayer(layer, layer.volume * def.volume, layerBuffer, span, channels, out);
    std::fill(layerBuffer.begin() + static_cast<ptrdiff_t>(span.begin),
              layerBuffer.begin() + static_cast<ptrdiff_t>(span.end), 0.0f);
  }
  FinishLength(out, channels, extent.bodyFrames, def.loop);
  return out;
}

AudioClipRef Synthesize(const SoundDefinition& def, std::string name) {
  return std::make_shared<const AudioClip>(std::move(name), ChannelsOf(def), Render(def));
}

AudioClipRef FromJson(std::string_view json, const std::string& name) {
  return Synthesize(SoundDefinition::Parse(json, name), name);
}

}  // namespace AudioSynthesizer

}  // namespace engine
