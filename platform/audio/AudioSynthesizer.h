#pragma once

#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundDefinition.h"

namespace engine {

// Turns sound definitions (SoundDefinition.h) into clips. Deterministic: the same definition
// always gives the same samples, noise included.
namespace AudioSynthesizer {

AudioClipRef Synthesize(const SoundDefinition& definition, std::string name);
// Parses and synthesizes; `name` becomes the clip's name and labels parse errors.
AudioClipRef FromJson(std::string_view json, const std::string& name);

}  // namespace AudioSynthesizer

}  // namespace engine
