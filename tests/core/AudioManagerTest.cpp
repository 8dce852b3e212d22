/*
 * Drives the audio manager from hand-written sound tables and then from the game's own template.
 * The fixture fills the tables, adds the manager to a world, and the tests look up the resulting
 * sources by sound name. Fades move on with world frames, while cut-off voices disappear only as
 * the mixer renders, so tests step the world for the first and call Settle for the second. The
 * scene test at the end checks the real table and the switching of tracks between menu and level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/AudioManagerRegistration.h"
#include "platform/audio/AudioMixer.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"

using namespace game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void RunFrames(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.Frame(kFrame);
}

// Makes a row with every flag left at its default, so a test turns on just the behaviour it is
// about.
SfxClipsClass Sfx(std::string name, std::string clip) {
  SfxClipsClass row;
  row.clipName = std::move(name);
  row.audioClip = std::move(clip);
  return row;
}

MainSoundsClass Track(std::string name, std::string clip, float volume, bool autoPlay) {
  MainSoundsClass row;
  row.clipName = std::move(name);
  row.soundClip = std::move(clip);
  row.clipVolume = volume;
  row.autoPlay = autoPlay;
  return row;
}

// A manager built from tables written in the test, with the game's own clips.
struct AudioManagerFixture : ::testing::Test {
  World world;
  // Declared after the world because its initialiser asks the world for the mixer; swapping the
  // two members would use the world before it is built.
  AudioMixer& mixer = world.GetService<AudioMixer>();
  AudioManager* audio = nullptr;

  AudioManagerFixture() { mixer.SetClock(AudioClock::Pulled); }

  // The tables must be filled before the component is added: tests read the sources straight after
  // Build, with no frame in between, so they are made during AddComponent. The world then owns the
  // manager and audio is only a borrowed pointer.
  void Build(std::vector<SfxClipsClass> sfx, std::vector<MainSoundsClass> music = {}) {
    auto manager = std::make_unique<AudioManager>();
    manager->sfxClips = std::move(sfx);
    manager->mainSounds = std::move(music);
    audio = static_cast<AudioManager*>(world.CreateObject("AudioManager")->AddComponent(std::move(manager)));
  }
  // Uses at(), so a name without a row throws instead of quietly adding an empty entry.
  SoundSource& SourceOf(const std::string& sfx) { return *audio->SfxSources.at(sfx).mySource; }
  SoundSource& TrackSource(const std::string& music) { return *audio->MusicSources.at(music).mySource; }
  // Lets cut-off voices fade out and be swept.
  void Settle() {
    // Two floats per frame for the two channels, and one frame more than the fade so that a fading
    // voice is past its end when the render returns.
    std::vector<float> buffer(2 * (AudioMixer::FADE_FRAMES + 1));
    mixer.Render(buffer.data(), AudioMixer::FADE_FRAMES + 1);
  }
};

}  // namespace

TEST_F(AudioManagerFixture, RegistersItselfAndGivesPitchedEffectsASourceOfTheirOwn) {
  SfxClipsClass door = Sfx("Door", "Audio/Sfx/Door");
  door.usingPitch = true;
  SfxClipsClass step = Sfx("LeftF", "Audio/Sfx/LeftF");
  step.randomizePitch = true;
  // A later row of the same name replaces the earlier one.
  Build({Sfx("Put", "Audio/Sfx/Put"), door, step, Sfx("Put", "Audio/Sfx/Pop")});

  EXPECT_EQ(RootManager::Of(world).audioManager.Get(), audio);
  ASSERT_NE(audio->mainSfxSource(), nullptr);
  // A row with neither pitch flag plays through the shared source. A pitched one needs its own,
  // since changing the shared pitch would bend every other effect on it.
  EXPECT_EQ(&SourceOf("Put"), audio->mainSfxSource());
  EXPECT_EQ(audio->SfxSources.at("Put").clip->name(), "Audio/Sfx/Pop");
  EXPECT_NE(&SourceOf("Door"), audio->mainSfxSource());
  EXPECT_NE(&SourceOf("LeftF"), audio->mainSfxSource());
  EXPECT_NE(&SourceOf("LeftF"), &SourceOf("Door"));

  world.Destroy(&audio->gameObject());
  // The root's reference is read only after a frame has run on the destroyed object.
  RunFrames(world, 1);
  EXPECT_EQ(RootManager::Of(world).audioManager, nullptr);
}

TEST_F(AudioManagerFixture, NamesMissingFromTheTablesDoNothing) {
  // The one track does not start by itself, so any voice counted below would come from a wrong
  // lookup.
  Build({Sfx("Put", "Audio/Sfx/Put")}, {Track("IdleMusic", "Audio/Music/IdleMusic", 0.5f, false)});
  audio->PlaySfx("Nothing", 1.2f, true);
  audio->PlayMusic("Nothing");
  audio->StopMusic("Nothing");
  audio->OnLevelStart();  // "MainGame" is not in this table: silence
  RunFrames(world, 60);
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  EXPECT_FALSE(TrackSource("IdleMusic").isPlaying());
}

TEST_F(AudioManagerFixture, QuickRepeatsOverlapUnlessTheEffectMustNotSpam) {
  SfxClipsClass error = Sfx("Error", "Audio/Sfx/Error");
  error.shouldNotSpam = true;
  SfxClipsClass coin = Sfx("CoinCollect", "Audio/Sfx/CoinCollect");
  coin.randomizePitch = true;
  coin.shouldNotSpam = true;
  Build({Sfx("Put", "Audio/Sfx/Put"), error, coin});

  audio->PlaySfx("Put");
  audio->PlaySfx("Put");
  // A voice that was cut still counts while it fades, so each count is taken after settling.
  Settle();
  EXPECT_EQ(mixer.VoiceCount(), 2u);

  audio->PlaySfx("Error");
  audio->PlaySfx("Error");
  // Error has no pitch flag, yet its restart must leave the Puts alone. If it stopped everything
  // on the shared source, one voice would be left instead of three.
  Settle();
  EXPECT_EQ(mixer.VoiceCount(), 3u);  // the second Error cut the first; both Puts play on

  audio->PlaySfx("CoinCollect");
  audio->PlaySfx("CoinCollect");
  Settle();
  // The second coin replaces the first, adding one voice to the three already there.
  EXPECT_EQ(mixer.VoiceCount(), 4u);
  EXPECT_TRUE(SourceOf("CoinCollect").isPlaying());
}

TEST_F(AudioManagerFixture, PitchComesFromTheCallerOnlyWhenAskedAndRandomPitchFromTheWorld) {
  SfxClipsClass door = Sfx("Door", "Audio/Sfx/Door");
  door.usingPitch = true;
  SfxClipsClass step = Sfx("LeftF", "Audio/Sfx/LeftF");
  step.randomizePitch = true;
  step.usingPitch = true;  // random wins over the caller's pitch
  step.randomizeRange = 0.1f;
  Build({Sfx("Put", "Audio/Sfx/Put"), door, step});

  // A value other than the default shows that the 1.7 passed next is ignored, not merely reset to
  // 1.
  audio->mainSfxSource()->SetPitch(0.9f);
  audio->PlaySfx("Put", 1.7f);
  EXPECT_FLOAT_EQ(audio->mainSfxSource()->pitch(), 0.9f);

  audio->PlaySfx("Door", 1.25f);
  EXPECT_FLOAT_EQ(SourceOf("Door").pitch(), 1.25f);
  audio->PlaySfx("Door", 0.95f);
  // The caller's pitch replaces the previous one; multiplying them would give 1.1875.
  EXPECT_FLOAT_EQ(SourceOf("Door").pitch(), 0.95f);

  // The same draws as a generator with the world's seed, one per play.
  Random expected(world.random().Seed());
  std::set<float> seen;
  for (int i = 0; i < 20; ++i) {
    // The caller's 2.0 lies outside 0.9 to 1.1, so it cannot pass for a random draw.
    audio->PlaySfx("LeftF", 2.0f);
    float pitch = SourceOf("LeftF").pitch();
    EXPECT_FLOAT_EQ(pitch, expected.Range(0.9f, 1.1f));
    seen.insert(pitch);
  }
  EXPECT_GT(seen.size(), 10u);
}

TEST_F(AudioManagerFixture, EffectVolumeTakesTheMultiplierAndAFadeInRunsToTheTableVolume) {
  SfxClipsClass paid = Sfx("CashierPaid", "Audio/Sfx/CashierPaid");
  paid.clipVolume = 0.8f;
  paid.usingPitch = true;
  Build({paid});

  audio->PlaySfx("CashierPaid", 1.0f, false, 0.5f, 0.25f);
  // Without a fade the volume is set at once, to the table's 0.8 times the multiplier 0.25, which
  // is 0.2; the fade time of 0.5 s has no effect.
  EXPECT_FLOAT_EQ(SourceOf("CashierPaid").volume(), 0.2f);

  // With the fade the source starts silent and climbs to the full 0.8, leaving the multiplier out.
  audio->PlaySfx("CashierPaid", 1.0f, true, 0.5f, 0.25f);
  EXPECT_FLOAT_EQ(SourceOf("CashierPaid").volume(), 0.0f);
  // 29 frames are about 0.48 s, just short of the 0.5 s fade, and two more carry it past the end.
  RunFrames(world, 29);
  EXPECT_LT(SourceOf("CashierPaid").volume(), 0.8f);
  RunFrames(world, 2);
  EXPECT_FLOAT_EQ(SourceOf("CashierPaid").volume(), 0.8f);
}

TEST_F(AudioManagerFixture, MusicFadesInAndOutOnTheFixedClock) {
  Build({}, {Track("MainGame", "Audio/Music/MainGame", 0.6f, false)});
  SoundSource& track = TrackSource("MainGame");
  EXPECT_FALSE(track.isPlaying());
  EXPECT_TRUE(track.loop());

  audio->PlayMusic("MainGame", 0.5f);
  EXPECT_TRUE(track.isPlaying());
  EXPECT_FLOAT_EQ(track.volume(), 0.0f);
  // A quarter of a second is halfway through the fade, so the volume must lie strictly between
  // silence and the table's 0.6.
  RunFrames(world, 15);
  EXPECT_GT(track.volume(), 0.0f);
  EXPECT_LT(track.volume(), 0.6f);
  RunFrames(world, 16);
  EXPECT_FLOAT_EQ(track.volume(), 0.6f);

  audio->StopMusic("MainGame", 1.0f);
  // One frame short of the full second the track is still audible. It is stopped only once the
  // volume has reached zero, not when StopMusic is called.
  RunFrames(world, 59);
  EXPECT_TRUE(track.isPlaying());
  EXPECT_GT(track.volume(), 0.0f);
  RunFrames(world, 2);
  EXPECT_FLOAT_EQ(track.volume(), 0.0f);
  EXPECT_FALSE(track.isPlaying());
}

TEST_F(AudioManagerFixture, AStopFollowedAtOnceByAPlayKeepsTheTrackGoing) {
  Build({}, {Track("IdleMusic", "Audio/Music/IdleMusic", 0.7f, true)});
  SoundSource& track = TrackSource("IdleMusic");
  // An autoPlay track is running as soon as the manager is built, at its table volume and without
  // a fade.
  EXPECT_TRUE(track.isPlaying());
  EXPECT_FLOAT_EQ(track.volume(), 0.7f);

  audio->StopMusic("IdleMusic");
  RunFrames(world, 10);
  // The second stop is followed by a play with no frame in between, so the play has to cancel both
  // the fade and the pending end of the track.
  audio->StopMusic("IdleMusic");
  audio->PlayMusic("IdleMusic");
  // Two seconds give a leftover stop time to show itself by silencing the track.
  RunFrames(world, 120);
  EXPECT_TRUE(track.isPlaying());
  EXPECT_FLOAT_EQ(track.volume(), 0.7f);
}

// The scene's own table: every name the game plays is there, loads, and the menu and the
// level start switch the tracks as designed.
TEST(AudioManagerScene, TheTablesNameEverySoundOfTheGame) {
  // Declared before the world so that it is destroyed after it, since the world's resources are
  // handed its address.
  ComponentRegistry registry;
  RegisterAudioManager(registry);
  World world;
  auto& resources = world.GetService<Resources>();
  resources.SetRegistry(&registry);
  GameObject* object = Instantiate(world, *resources.LoadTemplate("Prefabs/Managers/AudioManager"));
  auto* audio = object->GetComponent<AudioManager>();
  ASSERT_NE(audio, nullptr);

  const std::vector<std::string> effects = {
      "Button", "Pop", "Put", "ShelfUnlock", "Region", "Gain", "WorkerCreated", "CashierPaid",
      "CashierBeep", "CoinCollect", "Door", "TrashCan", "TrashCanClose", "LeftF", "RightF",
      "ShopBought", "Error", "FillComplete", "Bip", "DrumRoll", "GoingUp", "GreenWin"};
  for (const std::string& name : effects) {
    SCOPED_TRACE(name);
    // Asserted before at(), which would throw on a missing name and hide which one it was.
    ASSERT_EQ(audio->SfxSources.count(name), 1u);
    const SfxClipsClass& sfx = audio->SfxSources.at(name);
    ASSERT_NE(sfx.clip, nullptr);
    ASSERT_GT(sfx.clip->frames(), 0u);
    float peak = 0.0f;
    // The largest absolute sample must stay below 1, so no clip touches full scale.
    for (float s : sfx.clip->samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_LT(peak, 1.0f);
    EXPECT_LT(sfx.clip->length(), 3.5f);
  }
  // These effects must carry the flag, because a pitch given by the caller is ignored without it.
  for (const char* pitched : {"Pop", "Button", "Door", "TrashCan", "TrashCanClose"})
    EXPECT_TRUE(audio->SfxSources.at(pitched).usingPitch) << pitched;
  EXPECT_LT(audio->SfxSources.at("Pop").clip->length(), 0.2f);

  for (const char* name : {"MainGame", "IdleMusic", "MainMarketAmbient", "RunnerMusic"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(audio->MusicSources.count(name), 1u);
    const SoundSource& track = *audio->MusicSources.at(name).mySource;
    ASSERT_NE(track.clip(), nullptr);
    EXPECT_TRUE(track.loop());
    EXPECT_GE(track.clip()->length(), 8.0f);
    EXPECT_LE(track.clip()->length(), 16.0f);
  }

  // The ambience runs from the start; the menu's tune waits for the first switch to the menu.
  auto playing = [&](const char* name) { return audio->MusicSources.at(name).mySource->isPlaying(); };
  EXPECT_TRUE(playing("MainMarketAmbient"));
  EXPECT_FALSE(playing("IdleMusic"));
  EXPECT_FALSE(playing("MainGame"));
  audio->OnMainMenu();
  // One second lets the fades between tracks finish before their state is read.
  RunFrames(world, 60);
  EXPECT_TRUE(playing("IdleMusic"));
  EXPECT_FALSE(playing("MainGame"));

  audio->OnLevelStart();
  RunFrames(world, 60);
  EXPECT_FALSE(playing("IdleMusic"));
  EXPECT_TRUE(playing("MainGame"));
  EXPECT_TRUE(playing("MainMarketAmbient"));

  // The runner's tune is started on top of the level state, so going back to the menu has to
  // silence it too while the ambience plays on.
  audio->PlayMusic("RunnerMusic");
  RunFrames(world, 60);
  audio->OnMainMenu();
  RunFrames(world, 60);
  EXPECT_TRUE(playing("IdleMusic"));
  EXPECT_FALSE(playing("MainGame"));
  EXPECT_FALSE(playing("RunnerMusic"));
  EXPECT_TRUE(playing("MainMarketAmbient"));
}
