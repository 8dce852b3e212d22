#pragma once

namespace engine {

// Area and flag values written into every walkable polygon; the query filters include them.
inline constexpr unsigned char NAV_AREA_GROUND = 0;
inline constexpr unsigned short NAV_FLAG_WALK = 1;

}  // namespace engine
