#pragma once

namespace engine {

class ComponentRegistry;

// Makes SoundSource known to data files: "clip" is a resource path such as
// "Audio/Music/MainGame".
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
