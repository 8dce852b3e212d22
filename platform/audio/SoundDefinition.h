#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// A sound as data: layers of notes played by simple oscillators, the way the game's music
// loops and effects ship (assets/Audio/.../*.json). The file format:
//
//   {
//     "tempo": 120,        beats per minute; every length and start is in beats (default 60,
//                          so beats are seconds)
//     "volume": 0.8,       gain of the whole sound (default 1)
//     "loop": true,        the sound is a loop: tails that ring past the end wrap around to
//                          the start, so it repeats without a seam (default false)
//     "length": 16,        beats; default: where the last layer's last note ends
//     "layers": [ {
//       "wave": "square",  sine | square | triangle | saw | noise
//       "duty": 0.25,      high part of a square wave's cycle (default 0.5)
//       "volume": 0.5,     (default 1)
//       "pan": -0.3,       -1 left … 1 right; any pan makes the sound stereo (default 0)
//       "transpose": -12,  semitones added to every note (default 0)
//       "start": 4,        beats of silence before the first note (default 0)
//       "repeat": 2,       the notes play this many times in a row (default 1)
//       "envelope": { "attack": 0.01, "decay": 0.1, "sustain": 0.6, "release": 0.2 },
//                          seconds, and the sustain level; a note's release rings past its length
//       "vibrato": { "rate": 5, "depth": 0.2 },   Hz, semitones
//       "slide": 12,       semitones each note glides by over its length (effects)
//       "lowpass": 3000, "highpass": 200,          one-pole filters, cutoffs in Hz
//       "notes": "C4:1 E4:0.5 G4:0.5 -:1"
//                          pitch:length tokens, "-" a rest; or a list of such strings or of
//                          objects { "pitch": "C#5" or a MIDI number, "length": 1,
//                          "velocity": 0.8 }. A length may be left out (1 beat); lengths run
//                          from 0.0001 to 10000 beats, pitches from C-1 (0) to B10 (143).
//                          Noise uses the pitch as the rate at which it changes value.
//     } ]
//   }
// A sound lasts at most MAX_SECONDS, its last release included.
struct SoundEnvelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.8f;
  float release = 0.05f;
};

struct SoundNote {
  bool rest = false;
  float midi = 69.0f;  // 69 is A4, 440 Hz
  float length = 1.0f; // beats
  float velocity = 1.0f;
};

struct SoundLayer {
  Waveform wave = Waveform::Sine;
  float duty = 0.5f;
  float volume = 1.0f;
  float pan = 0.0f;
  float transpose = 0.0f;
  float start = 0.0f;
  int repeat = 1;
  SoundEnvelope envelope;
  float vibratoRate = 0.0f;
  float vibratoDepth = 0.0f;
  float slide = 0.0f;
  float lowpass = 0.0f;   // 0: off
  float highpass = 0.0f;  // 0: off
  std::vector<SoundNote> notes;

  float LengthInBeats() const;
};

struct SoundDefinition {
  // The longest sound a file may describe, its last release included.
  static constexpr double MAX_SECONDS = 600.0;

  float tempo = 60.0f;
  float volume = 1.0f;
  bool loop = false;
  float length = 0.0f;  // beats; 0 means "to the end of the last note"
  std::vector<SoundLayer> layers;

  float SecondsPerBeat() const { return 60.0f / tempo; }
  // How long it sounds: to where its last beat ends (or its length), and the longest release.
  double Seconds() const;
  bool IsStereo() const;

  // Parses the format above. `source` names the file in errors, which also name the field:
  // "Audio/Sfx/Pop: layers[0].wave: unknown waveform 'sqare'".
  static SoundDefinition Parse(std::string_view json, const std::string& source);
};

// "A4" → 69, "C#5" → 73, "Db5" → 73, "C-1" → 0; false when the text is not a note name or its
// octave lies outside -1 to 10.
bool ParseNoteName(std::string_view name, float& midi);

}  // namespace engine
