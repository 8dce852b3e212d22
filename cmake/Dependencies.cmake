# Every third-party library comes from Debian's packages (tools/deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
find_package(benchmark REQUIRED)
find_package(CLI11 REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(Threads REQUIRED)

# Debian's Bullet CONFIG file names a library the package does not ship; module mode works.
find_package(Bullet REQUIRED MODULE)
add_library(ar_bullet INTERFACE)
target_include_directories(ar_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(ar_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ship neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(ar_recast INTERFACE)
target_include_directories(ar_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(ar_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)
# libstb.so already holds the implementations: never define STB_*_IMPLEMENTATION.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

if(AR_BUILD_FRONTEND)
  find_package(SDL2 2.26 REQUIRED CONFIG)
endif()
