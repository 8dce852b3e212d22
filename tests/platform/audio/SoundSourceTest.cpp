#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Clips hold 16-bit samples: a level comes back within one step of it.
constexpr float kPcmStep = 1.0f / AudioClip::PCM_SCALE;

// A clip of constant level, so what the mixer sums can be read off a single sample.
AudioClipRef Level(float level, float seconds = 1.0f) {
  return std::make_shared<const AudioClip>(
      "level", 1, std::vector<float>(static_cast<size_t>(seconds * AudioClip::SAMPLE_RATE), level));
}

// A pulled mixer with one source on one object: what a test of playback needs.
struct MixerFixture : ::testing::Test {
  World world;
  AudioMixer& mixer = world.GetService<AudioMixer>();
  GameObject* object = world.CreateObject("speaker");
  SoundSource* source = object->AddComponent<SoundSource>();

  MixerFixture() { mixer.SetClock(AudioClock::Pulled); }

  // Renders `frames` and returns the left channel of the last frame.
  float Pull(size_t frames) {
    std::vector<float> buffer(frames * 2);
    mixer.Render(buffer.data(), frames);
    return buffer[(frames - 1) * 2];
  }
  std::vector<float> PullAll(size_t frames) {
    std::vector<float> buffer(frames * 2);
    mixer.Render(buffer.data(), frames);
    return buffer;
  }
};

}  // namespace

TEST_F(MixerFixture, TwoOneShotsOnOneSourceOverlapWhileARestartCuts) {
  AudioClipRef clip = Level(0.25f);
  source->PlayOneShot(clip);
  EXPECT_FLOAT_EQ(Pull(480), 0.25f);
  source->PlayOneShot(clip);
  EXPECT_FLOAT_EQ(Pull(480), 0.5f);
  EXPECT_EQ(mixer.VoiceCount(), 2u);

  source->Stop();
  Pull(AudioMixer::FADE_FRAMES + 1);
  EXPECT_EQ(mixer.VoiceCount(), 0u);

  source->SetClip(clip);
  source->Play();
  EXPECT_FLOAT_EQ(Pull(480), 0.25f);
  source->Play();
  // The first play fades out over a millisecond and is gone; one voice remains.
  EXPECT_FLOAT_EQ(Pull(480), 0.25f);
  EXPECT_EQ(mixer.VoiceCount(), 1u);
}

TEST_F(MixerFixture, ARestartLeavesTheSourcesOneShotsPlaying) {
  source->SetClip(Level(0.25f));
  source->PlayOneShot(Level(0.125f));
  source->Play();
  source->Play();
  EXPECT_FLOAT_EQ(Pull(480), 0.375f);
}

TEST_F(MixerFixture, ZeroListenerVolumeSilencesTheMixWhilePlaybackMovesOn) {
  source->SetClip(Level(0.5f, 0.1f));
  source->Play();
  world.CreateObject("other")->AddComponent<SoundSource>()->PlayOneShot(Level(0.25f, 0.1f));
  mixer.SetListenerVolume(0.0f);
  std::vector<float> quiet = PullAll(2400);
  for (float s : quiet) ASSERT_EQ(s, 0.0f);
  EXPECT_TRUE(source->isPlaying());

  mixer.SetListenerVolume(1.0f);
  EXPECT_FLOAT_EQ(Pull(480), 0.75f);
  Pull(2400);  // past the 0.1 s clip, half of which played in silence
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Pull(16), 0.0f);
}

TEST_F(MixerFixture, ListenerVolumeScalesAndClamps) {
  source->PlayOneShot(Level(0.5f));
  mixer.SetListenerVolume(0.5f);
  EXPECT_FLOAT_EQ(Pull(64), 0.25f);
  mixer.SetListenerVolume(4.0f);
  EXPECT_FLOAT_EQ(mixer.listenerVolume(), 1.0f);
}

TEST_F(MixerFixture, VolumeClampsAndReachesWhatIsPlaying) {
  source->SetVolume(2.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  source->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);

  source->SetVolume(1.0f);
  source->PlayOneShot(Level(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Pull(480), 0.25f);
  source->SetVolume(0.5f);  // a fade step: the one-shot follows the source's volume
  std::vector<float> ramp = PullAll(480);
  EXPECT_GT(ramp[0], 0.125f);               // glides over the buffer rather than jumping
  EXPECT_NEAR(ramp[479 * 2], 0.125f, 1e-5f);
}

TEST_F(MixerFixture, PitchResamplesTheClip) {
  // A rising ramp: at pitch 2 the mixer reads every second sample and ends twice as soon.
  std::vector<float> samples(1000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) / 1000.0f;
  auto ramp = std::make_shared<const AudioClip>("ramp", 1, samples);
  source->SetPitch(2.0f);
  source->SetClip(ramp);
  source->Play();
  std::vector<float> out = PullAll(400);
  EXPECT_NEAR(out[100 * 2], 0.2f, kPcmStep);
  EXPECT_NEAR(out[100 * 2 + 1], 0.2f, kPcmStep);  // mono reaches both ears
  Pull(100);
  EXPECT_TRUE(source->isPlaying());
  Pull(1);
  EXPECT_FALSE(source->isPlaying());

  // Between samples it interpolates.
  source->SetPitch(0.5f);
  source->Play();
  out = PullAll(4);
  EXPECT_NEAR(out[1 * 2], 0.0005f, kPcmStep);
  source->SetPitch(10.0f);
  EXPECT_FLOAT_EQ(source->pitch(), AudioMixer::MAX_PITCH);
}

TEST_F(MixerFixture, LoopingPlayRunsOnButOneShotsDoNot) {
  source->SetClip(Level(0.25f, 0.01f));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(Level(0.125f, 0.01f));
  Pull(4800);  // ten lengths of the clip
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(Pull(16), 0.25f);
  source->SetLoop(false);
  Pull(480);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerFixture, StoppingDisablingOrDestroyingSilencesEveryVoice) {
  source->SetClip(Level(0.25f));
  source->Play();
  source->PlayOneShot(Level(0.25f));
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  Pull(AudioMixer::FADE_FRAMES + 1);
  EXPECT_EQ(Pull(16), 0.0f);

  source->Play();
  object->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // an inactive source plays nothing
  Pull(AudioMixer::FADE_FRAMES + 1);
  EXPECT_EQ(mixer.VoiceCount(), 0u);

  object->SetActive(true);
  source->SetPlayOnAwake(true);
  object->SetActive(false);
  object->SetActive(true);  // play-on-awake starts it again when it wakes
  EXPECT_TRUE(source->isPlaying());
  world.Destroy(object);
  EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(MixerFixture, StereoClipsKeepTheirSides) {
  auto stereo = std::make_shared<const AudioClip>("lr", 2, std::vector<float>{0.5f, -0.25f, 0.5f, -0.25f});
  source->PlayOneShot(stereo);
  std::vector<float> out = PullAll(2);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], -0.25f);
}

TEST_F(MixerFixture, TheOldestOneShotGivesWayPastTheVoiceLimit) {
  for (size_t i = 0; i < AudioMixer::MAX_VOICES + 5; ++i) source->PlayOneShot(Level(0.001f));
  EXPECT_EQ(mixer.VoiceCount(), AudioMixer::MAX_VOICES);
}

// A music loop still rendering on its worker: accepted, silent, moving in step, and heard from
// where it has got to once its samples arrive.
TEST_F(MixerFixture, APendingClipPlaysSilentlyInStepUntilItIsReady) {
  auto clip = std::make_shared<AudioClip>("pending", 1, size_t{48000});
  source->SetClip(clip);
  source->SetLoop(true);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Pull(480), 0.0f);
  for (float s : PullAll(48000)) EXPECT_EQ(s, 0.0f);  // round the loop once, still silent

  std::vector<float> ramp(48000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 48000.0f;
  clip->Fill(std::move(ramp));
  ASSERT_TRUE(clip->ready());
  EXPECT_NEAR(Pull(1), 480.0f / 48000.0f, kPcmStep);
  EXPECT_NEAR(Pull(1), 481.0f / 48000.0f, kPcmStep);
}

TEST(AudioMixerClock, GameTimeMovesPlaybackWithTheWorldsFrames) {
  World world;
  auto* source = world.CreateObject("speaker")->AddComponent<SoundSource>(Level(0.5f, 0.1f));
  source->Play();
  for (int i = 0; i < 5; ++i) world.Frame(kFrame);
  EXPECT_TRUE(source->isPlaying());
  for (int i = 0; i < 2; ++i) world.Frame(kFrame);  // 7 frames = 0.117 s
  EXPECT_FALSE(source->isPlaying());

  // Pulled, only Render moves it: frames alone leave the clip where it was.
  world.GetService<AudioMixer>().SetClock(AudioClock::Pulled);
  source->Play();
  for (int i = 0; i < 30; ++i) world.Frame(kFrame);
  EXPECT_TRUE(source->isPlaying());
}

TEST(AudioMixerIds, AReleasedSourceIdIsIgnoredEvenWhenItsSlotIsReused) {
  World world;
  AudioMixer& mixer = world.GetService<AudioMixer>();
  AudioSourceId first = mixer.CreateSource();
  mixer.DestroySource(first);
  AudioSourceId second = mixer.CreateSource();
  EXPECT_EQ(first.index, second.index);
  mixer.SetClock(AudioClock::Pulled);
  mixer.PlayOneShot(first, Level(0.5f));
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  EXPECT_FALSE(mixer.IsPlaying(first));
  mixer.PlayOneShot(second, Level(0.5f));
  EXPECT_TRUE(mixer.IsPlaying(second));
}

// The sound card's callback pulls from its own thread while the game posts plays and stops.
TEST(AudioMixerThreads, AnAudioThreadPullsWhileTheGameThreadPlaysAndStops) {
  World world;
  AudioMixer& mixer = world.GetService<AudioMixer>();
  mixer.SetClock(AudioClock::Pulled);
  auto* source = world.CreateObject("speaker")->AddComponent<SoundSource>(Level(0.1f, 0.05f));
  std::atomic<bool> done{false};
  std::atomic<size_t> pulls{0};
  std::thread device([&] {
    std::vector<float> buffer(256 * 2);
    while (!done) {
      mixer.Render(buffer.data(), 256);
      for (float s : buffer) ASSERT_LE(std::fabs(s), 1.0f);
      ++pulls;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    if (i % 3 == 0) source->Play();
    source->PlayOneShot(source->clip(), 0.5f);
    source->SetPitch(0.5f + static_cast<float>(i % 10) * 0.2f);
    if (i % 7 == 0) source->Stop();
    if (i % 50 == 0) world.Frame(kFrame);
  }
  while (pulls < 10) std::this_thread::yield();
  done = true;
  device.join();
  EXPECT_LE(mixer.VoiceCount(), AudioMixer::MAX_VOICES);
}
