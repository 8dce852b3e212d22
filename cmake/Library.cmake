# One library per source folder. Sources are globbed so that adding a file needs no edit here;
# CONFIGURE_DEPENDS makes a new file show up on the next build.
function(ar_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${AR_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# Adds every sub-folder that has a CMakeLists.txt, in name order.
function(ar_add_subfolders)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# One test executable per test folder, registered with CTest test by test.
function(ar_test_suite name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${AR_WARNINGS})
  target_compile_definitions(${name} PRIVATE AR_TEST_ASSETS="${AR_ASSETS_DIR}"
                             AR_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Parameterised cases are named by their suite's name generator: a printed value in a test
  # name would break `ctest -R` and --rerun-failed.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")
endfunction()

# One benchmark executable per source file in the calling folder.
function(ar_benchmarks)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(src ${sources})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(bench_${stem} ${src})
    target_compile_options(bench_${stem} PRIVATE ${AR_WARNINGS})
    target_compile_definitions(bench_${stem} PRIVATE AR_TEST_ASSETS="${AR_ASSETS_DIR}")
    target_link_libraries(bench_${stem} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    set_target_properties(bench_${stem} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  endforeach()
endfunction()

# A service library of the engine layer; it joins the `platform` umbrella target.
function(ar_platform_library name)
  ar_library(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY AR_PLATFORM_PARTS ${name})
endfunction()

# A game folder: it reaches the engine through `platform` only, and the game folders below it
# in the stack. A library named here must already exist, so a dependency on a folder above
# (and with it any cycle) fails at configure time.
function(ar_game_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  foreach(dep ${ARG_DEPENDS})
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${name} depends on ${dep}, which is not below it in the stack of game libraries")
    endif()
  endforeach()
  ar_library(${name} PUBLIC platform ${ARG_DEPENDS})
  # Wiring faults (a manager the scene lacks) stop development builds at once.
  target_compile_definitions(${name} PRIVATE $<$<NOT:$<CONFIG:Release>>:AR_WIRING_CHECKS>)
endfunction()
