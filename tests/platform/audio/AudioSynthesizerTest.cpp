#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSynthesizer.h"
#include "platform/core/World.h"
#include "platform/resources/DataError.h"
#include "platform/resources/ResourceNotFound.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

// Rising zero crossings per second of a mono clip's samples in [from, to).
double Frequency(const AudioClip& clip, size_t from, size_t to) {
  int crossings = 0;
  const auto& s = clip.samples();
  for (size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
  return crossings * static_cast<double>(AudioClip::SAMPLE_RATE) / static_cast<double>(to - from);
}

float Peak(const AudioClip& clip, size_t from, size_t to, int channel = 0) {
  float peak = 0.0f;
  const std::vector<float> s = clip.samples();
  for (size_t f = from; f < to; ++f) peak = std::max(peak, std::fabs(s[f * clip.channels() + channel]));
  return peak;
}

// A folder of sound files that is gone after the test.
struct SoundFolder {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sound-folder-" + std::to_string(::getpid()));
  SoundFolder() { std::filesystem::create_directories(dir / "Audio"); }
  ~SoundFolder() { std::filesystem::remove_all(dir); }
  void Write(const std::string& path, const std::string& json) { std::ofstream(dir / (path + ".json")) << json; }
};

// Waits for a worker; the bound only keeps a broken build from hanging.
bool BecomesReady(const AudioClip& clip) {
  for (int i = 0; i < 2000 && !clip.ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return clip.ready();
}

}  // namespace

TEST(NoteNames, ParseToMidiNumbers) {
  const std::pair<const char*, float> cases[] = {{"A4", 69}, {"C4", 60}, {"C#5", 73}, {"Db5", 73},
                                                 {"C-1", 0}, {"b3", 59}, {"G9", 127}, {"B10", 143}};
  for (auto [name, midi] : cases) {
    float out = -1;
    EXPECT_TRUE(ParseNoteName(name, out)) << name;
    EXPECT_EQ(out, midi) << name;
  }
  float out = 0;
  for (const char* bad : {"", "H4", "C", "C#", "4", "C4x", "C11", "C-2", "C999999999"})
    EXPECT_FALSE(ParseNoteName(bad, out)) << bad;
}

TEST(AudioSynthesizer, ASineNoteHasItsPitchLengthAndEnvelope) {
  AudioClipRef clip = AudioSynthesizer::FromJson(R"({
    "layers": [{ "wave": "sine", "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0.1},
                 "notes": "A4:0.5" }] })", "sine");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(Frequency(*clip, 0, 24000), 440.0, 2.0);
  EXPECT_NEAR(Peak(*clip, 0, 24000), 1.0f, 1e-3f);
  // The release rings on for 0.1 s after the note's half second, fading linearly.
  EXPECT_NEAR(clip->length(), 0.6f, 0.002f);
  EXPECT_LT(Peak(*clip, 26400, 26500), 0.55f);
  EXPECT_GT(Peak(*clip, 26400, 26500), 0.45f);
}

TEST(AudioSynthesizer, TempoLayersRestsAndTranspositionLineUp) {
  // 120 beats per minute: a beat is half a second. The second layer starts one beat in.
  AudioClipRef clip = AudioSynthesizer::FromJson(R"({
    "tempo": 120,
    "layers": [
      { "wave": "square", "notes": [ "A4:1", "-:1", {"pitch": 69, "length": 1, "velocity": 0.5} ] },
      { "wave": "saw", "start": 1, "transpose": 12, "notes": "A4:1",
        "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0} } ] })", "song");
  EXPECT_NEAR(Frequency(*clip, 0, 24000), 440.0, 4.0);
  EXPECT_NEAR(Frequency(*clip, 24000, 48000), 880.0, 4.0);  // the saw alone, an octave up
  EXPECT_NEAR(Peak(*clip, 50000, 72000), 0.5f * 0.8f, 0.08f);  // velocity 0.5 on the sustain level
}

TEST(AudioSynthesizer, LoopsKeepTheirExactLengthAndFoldTheirTails) {
  AudioClipRef clip = AudioSynthesizer::FromJson(R"({
    "tempo": 120, "loop": true, "length": 2,
    "layers": [{ "wave": "triangle", "envelope": {"release": 0.25}, "notes": "-:1.5 C5:0.5" }] })", "loop");
  EXPECT_EQ(clip->frames(), 48000u);
  // The release of the last note rings into the start of the loop.
  EXPECT_GT(Peak(*clip, 0, 4800), 0.1f);
}

TEST(AudioSynthesizer, PanMakesItStereoAndSlideBendsThePitch) {
  AudioClipRef clip = AudioSynthesizer::FromJson(R"({
    "layers": [{ "wave": "sine", "pan": -1, "slide": 12, "notes": "A4:1",
                 "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0} }] })", "pan");
  ASSERT_EQ(clip->channels(), 2);
  EXPECT_GT(Peak(*clip, 0, 48000, 0), 1.3f);  // hard left carries the whole centred power
  EXPECT_LT(Peak(*clip, 0, 48000, 1), 1e-3f);
  std::vector<float> left(clip->frames());
  const std::vector<float> both = clip->samples();
  for (size_t f = 0; f < left.size(); ++f) left[f] = both[f * 2];
  AudioClip mono("left", 1, left);
  EXPECT_LT(Frequency(mono, 0, 4800), 470.0);
  EXPECT_GT(Frequency(mono, 43200, 48000), 830.0);
}

TEST(AudioSynthesizer, NoiseAndFiltersAreDeterministic) {
  const char* def = R"({ "layers": [{ "wave": "noise", "lowpass": 2000, "highpass": 100, "notes": "C8:0.2" }] })";
  AudioClipRef a = AudioSynthesizer::FromJson(def, "a");
  AudioClipRef b = AudioSynthesizer::FromJson(def, "b");
  EXPECT_EQ(a->samples(), b->samples());
  EXPECT_GT(Peak(*a, 0, a->frames()), 0.05f);
}

TEST(AudioSynthesizer, BadDefinitionsNameTheFileAndTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({ "layers": [{ "wave": "sqare", "notes": "A4" }] })", "Audio/Sfx/Bad: layers[0].wave: unknown waveform 'sqare'"},
      {R"({ "layers": [{ "notes": "A4", "volum": 1 }] })", "Audio/Sfx/Bad: layers[0].volum: unknown field"},
      {R"({ "layers": [{ "notes": "A4 Q2:1" }] })", "Audio/Sfx/Bad: layers[0].notes: bad note name in 'Q2:1'"},
      {R"({ "layers": [{ "notes": "A4:0" }] })",
       "Audio/Sfx/Bad: layers[0].notes: bad note length in 'A4:0' (from 0.0001 to 10000 beats)"},
      {R"({ "layers": [{ "notes": "A4:nan" }] })",
       "Audio/Sfx/Bad: layers[0].notes: bad note length in 'A4:nan' (from 0.0001 to 10000 beats)"},
      {R"({ "layers": [{ "notes": "A4:1e30" }] })",
       "Audio/Sfx/Bad: layers[0].notes: bad note length in 'A4:1e30' (from 0.0001 to 10000 beats)"},
      {R"({ "layers": [{ "notes": [{"pitch": 1e30}] }] })", "Audio/Sfx/Bad: layers[0].notes[0].pitch: a MIDI number from 0 to 143"},
      // Every field in range, and yet hours of sound to render into memory.
      {R"({ "tempo": 1, "layers": [{ "repeat": 10000, "notes": [{"pitch": 60, "length": 10000}] }] })",
       "Audio/Sfx/Bad: the sound lasts longer than 600 seconds, the most a sound may last"},
      {R"({ "tempo": 1e999, "layers": [] })", "Audio/Sfx/Bad: invalid JSON: number overflow parsing '1e999'"},
      {R"({ "layers": [{ "notes": [{"length": 1}] }] })", "Audio/Sfx/Bad: layers[0].notes[0]: a note needs a pitch"},
      {R"({ "layers": [{ "notes": "A4", "envelope": {"sustain": 2} }] })",
       "Audio/Sfx/Bad: layers[0].envelope.sustain: must lie in [0, 1], found 2"},
      {R"({ "tempo": "fast", "layers": [] })", "Audio/Sfx/Bad: tempo: expected a number, found text"},
      {R"({ "layers": [] })", "Audio/Sfx/Bad: layers: expected a list of at least one layer"},
      {R"({ "layers": [{ "wave": "sine" }] })", "Audio/Sfx/Bad: layers[0]: a layer needs notes"},
      {R"({ "layers": [{ "notes": "A4", "repeat": 1.5 }] })",
       "Audio/Sfx/Bad: layers[0].repeat: expected a whole number, found 1.5"},
      {R"({ "layers": [{ "notes": "A4", "repeat": 0 }] })", "Audio/Sfx/Bad: layers[0].repeat: must lie in [1, 10000], found 0"},
      {R"([{ "notes": "A4" }])", "Audio/Sfx/Bad: expected an object, found a list"},
  };
  for (auto [json, message] : cases) {
    try {
      AudioSynthesizer::FromJson(json, "Audio/Sfx/Bad");
      ADD_FAILURE() << "accepted: " << json;
    } catch (const DataError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // Bad JSON: the spot, in the JSON library's words after ours.
  try {
    AudioSynthesizer::FromJson(R"({ "layers": )", "Audio/Sfx/Bad");
    ADD_FAILURE() << "accepted bad JSON";
  } catch (const DataError& e) {
    EXPECT_THAT(e.what(), ::testing::StartsWith("Audio/Sfx/Bad: invalid JSON: parse error at line 1, column 13: "));
  }
}

TEST(AudioClipLibrary, LoadsDefinitionsOnceByResourcePathAndReportsMissingOnes) {
  auto dir = std::filesystem::temp_directory_path() / ("clip-library-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Audio" / "Sfx");
  std::ofstream(dir / "Audio" / "Sfx" / "Blip.json") << R"({ "layers": [{ "notes": "C6:0.1" }] })";
  {
    World world;
    world.GetService<Resources>().SetRoot(dir);
    auto& library = world.GetService<AudioClipLibrary>();
    AudioClipRef blip = library.Load("Audio/Sfx/Blip");
    EXPECT_EQ(blip->name(), "Audio/Sfx/Blip");
    EXPECT_NEAR(blip->length(), 0.15f, 0.01f);  // the note and its default release
    EXPECT_EQ(library.Load("Audio/Sfx/Blip"), blip);
    try {
      library.Load("Audio/Sfx/Nothing");
      ADD_FAILURE();
    } catch (const ResourceNotFound& e) {
      EXPECT_STREQ(e.what(), "...no file found - please check the configuration");
      EXPECT_EQ(e.path(), "Audio/Sfx/Nothing");
    }
  }
  std::filesystem::remove_all(dir);
}

// Every sound the game ships is a definition that reads and synthesizes.
TEST(AudioClipLibrary, EveryShippedSoundDefinitionSynthesizes) {
  World world;
  world.GetService<Resources>().SetRoot(AR_TEST_ASSETS);
  auto& library = world.GetService<AudioClipLibrary>();
  const std::filesystem::path root = std::filesystem::path(AR_TEST_ASSETS);
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Audio")) {
    if (entry.path().extension() != ".json") continue;
    std::string path = entry.path().lexically_relative(root).replace_extension().generic_string();
    SCOPED_TRACE(path);
    AudioClipRef clip = library.Load(path);
    EXPECT_GT(clip->frames(), 0u);
    ++count;
  }
  EXPECT_GT(count, 0);
}

// A loop is handed out before it is rendered, with its final length; it is rendered on the
// worker only once something wants it, into the samples synthesizing it on the spot gives. A
// one-shot is made when first asked for.
TEST(AudioClipLibrary, ALoopIsRenderedOnAWorkerOnceWantedIntoTheSamplesOfSynthesis) {
  const std::string loop = R"({ "tempo": 120, "loop": true, "length": 8, "layers": [
      { "wave": "square", "pan": 0.2, "lowpass": 3000, "notes": "C4:1 E4:1 G4:1 C5:1", "repeat": 2 },
      { "wave": "noise", "highpass": 5000, "envelope": {"release": 0.3}, "notes": "-:0.5 C9:0.5", "repeat": 8 } ] })";
  SoundFolder folder;
  folder.Write("Audio/Loop", loop);
  folder.Write("Audio/Blip", R"({ "layers": [{ "notes": "C6:0.1" }] })");
  World world;
  world.GetService<Resources>().SetRoot(folder.dir);
  auto& library = world.GetService<AudioClipLibrary>();

  AudioClipRef clip = library.Load("Audio/Loop");
  EXPECT_EQ(clip->frames(), 4u * 48000u);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(library.Load("Audio/Loop"), clip);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(clip->ready());  // nobody listens yet
  clip->Want();
  ASSERT_TRUE(BecomesReady(*clip));
  EXPECT_EQ(clip->samples(), AudioSynthesizer::FromJson(loop, "Audio/Loop")->samples());

  AudioClipRef blip = library.Load("Audio/Blip");
  EXPECT_FALSE(blip->ready());
  EXPECT_GT(blip->frames(), 0u);
  EXPECT_TRUE(blip->ready());
}

// Worlds come and go by the hundred in tests: tearing one down while its music still renders
// stops the worker, which leaves the clip it shares with its holders untouched.
TEST(AudioClipLibrary, ALibraryDestroyedWhileALoopRendersStopsItsWorker) {
  std::string layers;
  for (int i = 0; i < 12; ++i)
    layers += std::string(i ? "," : "") + R"({ "wave": "saw", "lowpass": 2000, "notes": "C3:1", "repeat": 120 })";
  SoundFolder folder;
  folder.Write("Audio/Long", R"({ "loop": true, "layers": [)" + layers + "] }");
  AudioClipRef clip;
  {
    World world;
    world.GetService<Resources>().SetRoot(folder.dir);
    clip = world.GetService<AudioClipLibrary>().Load("Audio/Long");
    clip->Want();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  clip->Want();  // its library is gone: nobody to ask, and nothing happens
  EXPECT_EQ(clip->frames(), 120u * 48000u);
  EXPECT_TRUE(clip->samples().empty() || clip->samples().size() == clip->frames());
}

// The game's start loads its effects in one go: every file is read and checked, none is made
// until it is first asked for, then each is what synthesizing it alone gives; a path named
// twice or loaded before is shared rather than made again.
TEST(AudioClipLibrary, PreloadChecksEveryEffectAndMakesEachWhenFirstAskedFor) {
  SoundFolder folder;
  std::vector<std::string> paths;
  for (int i = 0; i < 6; ++i) {
    paths.push_back("Audio/Fx" + std::to_string(i));
    folder.Write(paths.back(), R"({ "layers": [{ "wave": "saw", "lowpass": 4000, "notes": "C)" +
                                   std::to_string(3 + i) + R"(:0.3" }] })");
  }
  folder.Write("Audio/Loop", R"({ "loop": true, "layers": [{ "notes": "C4:2" }] })");
  paths.push_back("Audio/Loop");
  paths.push_back(paths.front());
  World world;
  world.GetService<Resources>().SetRoot(folder.dir);
  auto& library = world.GetService<AudioClipLibrary>();
  AudioClipRef early = library.Load("Audio/Fx2");

  library.Preload(paths);
  EXPECT_EQ(library.Load("Audio/Fx2"), early);
  for (int i = 0; i < 6; ++i) {
    const std::string path = "Audio/Fx" + std::to_string(i);
    SCOPED_TRACE(path);
    ASSERT_TRUE(library.IsLoaded(path));
    AudioClipRef clip = library.Load(path);
    EXPECT_FALSE(clip->ready());
    std::ifstream in(folder.dir / (path + ".json"));
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(clip->samples(), AudioSynthesizer::FromJson(json, path)->samples());
  }
  EXPECT_EQ(library.Load("Audio/Loop")->frames(), 2u * 48000u);
  EXPECT_THROW(library.Preload({"Audio/Fx0", "Audio/Nothing"}), ResourceNotFound);
  folder.Write("Audio/Bad", R"({ "layers": [{ "wave": "sqare" }] })");
  EXPECT_THROW(library.Preload({"Audio/Bad"}), DataError);
}

// Music is made for a listener: a mixer on the game's clock (headless) plays a loop in step
// without it ever being rendered; once the mixer is pulled, what it plays is rendered.
TEST(AudioClipLibrary, ALoopIsRenderedOnlyOnceAMixerPlaysItToAListener) {
  SoundFolder folder;
  folder.Write("Audio/Loop", R"({ "loop": true, "layers": [{ "notes": "C4:2" }] })");
  World world;
  world.GetService<Resources>().SetRoot(folder.dir);
  AudioMixer& mixer = world.GetService<AudioMixer>();
  AudioClipRef clip = world.GetService<AudioClipLibrary>().Load("Audio/Loop");
  AudioSourceId source = mixer.CreateSource();
  mixer.SetLoop(source, true);
  mixer.Play(source, clip);
  for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_TRUE(mixer.IsPlaying(source));
  EXPECT_FALSE(clip->wanted());
  EXPECT_FALSE(clip->ready());

  mixer.SetClock(AudioClock::Pulled);
  EXPECT_TRUE(clip->wanted());
  EXPECT_TRUE(BecomesReady(*clip));
}
