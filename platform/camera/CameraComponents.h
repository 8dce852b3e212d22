#pragma once

namespace engine {

class ComponentRegistry;

// Makes Camera, VirtualCamera and FollowBinding known to data files.
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace engine
