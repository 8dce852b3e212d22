# Installs the build into PREFIX and checks what a desktop needs of it.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

set(id io.aislerunner.AisleRunner)
foreach(file bin/aisle-runner share/aisle-runner/assets/Scenes/Main.json share/applications/${id}.desktop
             share/icons/hicolor/256x256/apps/${id}.png share/icons/hicolor/scalable/apps/${id}.svg
             share/metainfo/${id}.metainfo.xml)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The 256-pixel icon is what its folder says: a PNG 256 pixels square.
file(READ "${PREFIX}/share/icons/hicolor/256x256/apps/${id}.png" head LIMIT 24 HEX)
if(NOT head MATCHES "^89504e470d0a1a0a0000000d4948445200000100" OR NOT head MATCHES "00000100$")
  message(FATAL_ERROR "the 256x256 icon is not a 256x256 PNG (header ${head})")
endif()

execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} "${PREFIX}/share/applications/${id}.desktop" RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --explain "${PREFIX}/share/metainfo/${id}.metainfo.xml"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${out}")
endif()

# The installed program starts on the data installed with it...
execute_process(COMMAND "${PREFIX}/bin/aisle-runner" --headless --save "${PREFIX}/save.db" INPUT_FILE /dev/null
                WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed program did not start: ${err}")
endif()
# ...and not on the source tree it was built from: with the installed scene spoilt, it fails
# naming the installed file.
file(WRITE "${PREFIX}/share/aisle-runner/assets/Scenes/Main.json" "{")
execute_process(COMMAND "${PREFIX}/bin/aisle-runner" --headless --save "${PREFIX}/save.db" INPUT_FILE /dev/null
                WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(rc EQUAL 0 OR NOT err MATCHES "Main")
  message(FATAL_ERROR "the installed program did not use its installed data (exit ${rc}): ${err}")
endif()
