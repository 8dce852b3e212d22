#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "frontend/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/World.h"

namespace frontend {
namespace {

// Waits (up to a few seconds of wall time) for the audio thread to have pulled `frames`.
bool WaitForPull(const AudioDevice& device, uint64_t frames) {
  for (int i = 0; i < 300 && device.FramesPulled() < frames; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return device.FramesPulled() >= frames;
}

// A driver that cannot open stands for a machine without a sound card: the device must fall
// back to SDL's dummy driver, say so once, and still pull the mixer's samples at 48 kHz.
TEST(AudioDevice, FallsBackToTheDummyDriverAndPullsTheMixer) {
  setenv("SDL_AUDIODRIVER", "no-such-sound-card", 1);
  engine::World world;
  auto& mixer = world.GetService<engine::AudioMixer>();
  mixer.SetClock(engine::AudioClock::Pulled);
  std::vector<float> tone(48000);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.06f);
  auto clip = std::make_shared<engine::AudioClip>("tone", 1, std::move(tone));
  engine::AudioSourceId source = mixer.CreateSource();
  mixer.SetLoop(source, true);
  mixer.Play(source, clip);

  std::atomic<float> loudest{0};
  AudioDevice device;
  std::string notice;
  ASSERT_TRUE(device.Open(
      [&](float* out, int frames) {
        mixer.Render(out, static_cast<size_t>(frames));
        float peak = loudest.load();
        for (int i = 0; i < frames * 2; ++i) peak = std::max(peak, std::fabs(out[i]));
        loudest.store(peak);
      },
      notice));
  EXPECT_TRUE(device.IsSilent());
  EXPECT_EQ(device.driver(), "dummy");
  EXPECT_NE(notice.find("silently"), std::string::npos) << notice;
  ASSERT_TRUE(WaitForPull(device, 4800));
  device.Close();
  EXPECT_GT(loudest.load(), 0.1f);
  EXPECT_TRUE(mixer.IsPlaying(source));
  unsetenv("SDL_AUDIODRIVER");
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST(AudioDevice, WithoutASourceItPlaysSilence) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioDevice device;
  std::string notice;
  ASSERT_TRUE(device.Open(nullptr, notice));
  EXPECT_TRUE(notice.empty()) << notice;  // the dummy driver was asked for: nothing to report
  EXPECT_TRUE(WaitForPull(device, 1024));
  unsetenv("SDL_AUDIODRIVER");
}

// Whatever SDL's drivers and the sound libraries under them find (no card here, often), they
// say nothing on standard error themselves: what the player reads is the notice's one line.
TEST(AudioDevice, TryingTheDriversPrintsNothing) {
  unsetenv("SDL_AUDIODRIVER");
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  std::fflush(stderr);
  char path[] = "/tmp/ar-audio-stderr-XXXXXX";
  int capture = mkstemp(path);
  ASSERT_GE(capture, 0);
  int saved = dup(STDERR_FILENO);
  dup2(capture, STDERR_FILENO);
  std::string notice;
  {
    AudioDevice device;
    device.Open(nullptr, notice);
    device.Close();
  }
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  off_t written = lseek(capture, 0, SEEK_END);
  close(capture);
  unlink(path);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  EXPECT_EQ(written, 0) << "a sound library wrote to stderr; the notice was: " << notice;
}

}  // namespace
}  // namespace frontend
