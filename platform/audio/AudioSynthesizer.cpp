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
  Oscillator(const SoundLayer& layer, uint32_t seed) : layer_(layer), noise_(seed), held_(noise_.Next()) {}

  // One sample at the current phase, then the phase moves by `cycles` (frequency / rate).
  float Next(double cycles) {
    double t = phase_;
    phase_ += cycles;
    if (phase_ >= 1.0) {
      phase_ -= std::floor(phase_);
      held_ = noise_.Next();
    }
    switch (layer_.wave) {
      case Waveform::Sine:
        return FastSine(t);
      case Waveform::Triangle:
        return static_cast<float>(4.0 * std::fabs(t - 0.5) - 1.0);
      case Waveform::Saw:
        return static_cast<float>(2.0 * t - 1.0) - PolyBlep(t, cycles);
      case Waveform::Square: {
        double falling = t + 1.0 - layer_.duty;
        falling -= std::floor(falling);
        return (t < layer_.duty ? 1.0f : -1.0f) + PolyBlep(t, cycles) - PolyBlep(falling, cycles);
      }
      case Waveform::Noise:
        return held_;
    }
    return 0.0f;
  }
  void Restart() { phase_ = 0.0; }

 private:
  const SoundLayer& layer_;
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

// Adds one note into `buffer` from `startFrame`, its release ringing past its length.
void RenderNote(const SoundLayer& layer, const SoundNote& note, Oscillator& osc, size_t startFrame,
                double gateSeconds, std::vector<float>& buffer) {
  const double base = 440.0 * std::exp2((note.midi + layer.transpose - 69.0) / 12.0);
  const bool modulated = layer.slide != 0.0f || layer.vibratoDepth != 0.0f;
  osc.Restart();
  double cycles = base / SR;
  size_t i = 0;
  for (const Ramp& ramp : EnvelopeRamps(layer.envelope, gateSeconds)) {
    float level = ramp.level * note.velocity;
    const float step = ramp.step * note.velocity;
    for (size_t k = 0; k < ramp.frames && startFrame + i < buffer.size(); ++k, ++i) {
      if (modulated && i % CONTROL_FRAMES == 0) {
        double t = static_cast<double>(i) / SR;
        double semis = layer.slide * std::min(1.0, t / gateSeconds) +
                       layer.vibratoDepth * std::sin(2.0 * Mathf::PI * layer.vibratoRate * t);
        cycles = base * std::exp2(semis / 12.0) / SR;
      }
      buffer[startFrame + i] += osc.Next(cycles) * level;
      level += step;
    }
  }
}

void ApplyFilters(const SoundLayer& layer, std::vector<float>& buffer) {
  auto alpha = [](float cutoff) { return static_cast<float>(1.0 - std::exp(-2.0 * Mathf::PI * cutoff / SR)); };
  if (layer.lowpass > 0.0f) {
    float a = alpha(layer.lowpass), y = 0.0f;
    for (float& x : buffer) x = y += a * (x - y);
  }
  if (layer.highpass > 0.0f) {
    float a = alpha(layer.highpass), low = 0.0f;
    for (float& x : buffer) {
      low += a * (x - low);
      x -= low;
    }
  }
}

void RenderLayer(const SoundLayer& layer, uint32_t seed, double secondsPerBeat, std::vector<float>& buffer) {
  Oscillator osc(layer, seed);
  double beat = layer.start;
  for (int r = 0; r < layer.repeat; ++r)
    for (const SoundNote& note : layer.notes) {
      if (!note.rest)
        RenderNote(layer, note, osc, static_cast<size_t>(std::llround(beat * secondsPerBeat * SR)),
                   note.length * secondsPerBeat, buffer);
      beat += note.length;
    }
  ApplyFilters(layer, buffer);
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

}  // namespace

namespace AudioSynthesizer {

AudioClipRef Synthesize(const SoundDefinition& def, std::string name) {
  const double spb = def.SecondsPerBeat();
  float beats = def.length;
  float longestRelease = 0.0f;
  for (const SoundLayer& l : def.layers) {
    if (def.length <= 0.0f) beats = std::max(beats, l.LengthInBeats());
    longestRelease = std::max(longestRelease, l.envelope.release);
  }
  const auto bodyFrames = static_cast<size_t>(std::llround(beats * spb * SR));
  const size_t totalFrames = bodyFrames + static_cast<size_t>((longestRelease + 0.05) * SR);
  const int channels = def.IsStereo() ? 2 : 1;

  std::vector<float> out(totalFrames * channels, 0.0f);
  std::vector<float> layerBuffer(totalFrames);
  for (size_t i = 0; i < def.layers.size(); ++i) {
    const SoundLayer& layer = def.layers[i];
    std::fill(layerBuffer.begin(), layerBuffer.end(), 0.0f);
    RenderLayer(layer, static_cast<uint32_t>(i + 1), spb, layerBuffer);
    const float gain = layer.volume * def.volume;
    if (channels == 1) {
      for (size_t f = 0; f < totalFrames; ++f) out[f] += layerBuffer[f] * gain;
      continue;
    }
    // Equal-power pan, scaled so a centred layer keeps its mono level in both ears.
    const float angle = (layer.pan + 1.0f) * Mathf::PI * 0.25f;
    const float left = gain * std::cos(angle) * std::sqrt(2.0f), right = gain * std::sin(angle) * std::sqrt(2.0f);
    for (size_t f = 0; f < totalFrames; ++f) {
      out[f * 2] += layerBuffer[f] * left;
      out[f * 2 + 1] += layerBuffer[f] * right;
    }
  }
  FinishLength(out, channels, bodyFrames, def.loop);
  return std::make_shared<const AudioClip>(std::move(name), channels, std::move(out));
}

AudioClipRef FromJson(std::string_view json, const std::string& name) {
  return Synthesize(SoundDefinition::Parse(json, name), name);
}

}  // namespace AudioSynthesizer

}  // namespace engine
