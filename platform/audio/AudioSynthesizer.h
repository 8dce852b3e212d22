#pragma once

#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundDefinition.h"

namespace engine {

// Turns sound definitions (SoundDefinition.h) into clips. Deterministic: the same definition
// always gives the same samples, noise included.
namespace AudioSynthesizer {

AudioClipRef Synthesize(const SoundDefinition& definition, std::string name);
// Parses and synthesizes; `name` becomes the clip's name and labels parse errors.
AudioClipRef FromJson(std::string_view json, const std::string& name);

// A loop's frame count, known before it is rendered: its body, since what rings past the end
// folds back onto the start. 0 for a one-shot, whose length is known only once its silent
// tail is trimmed.
size_t LoopFrames(const SoundDefinition& definition);
// The interleaved samples of the definition's clip, channels as its pan asks. Safe on any
// thread; checks `stop` between layers and returns nothing once it is requested.
std::vector<float> Render(const SoundDefinition& definition, const std::stop_token& stop = {});

}  // namespace AudioSynthesizer

}  // namespace engine
