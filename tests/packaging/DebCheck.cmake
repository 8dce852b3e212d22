# Builds the .deb into OUT and reads its control fields and contents.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND cpack -G DEB -B "${OUT}" --config "${BUILD_DIR}/CPackConfig.cmake" RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs "${OUT}/*.deb")
if(NOT rc EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack -G DEB failed: ${out}")
endif()
list(GET debs 0 deb)
execute_process(COMMAND ${DPKG_DEB} --field "${deb}" Package Depends Section OUTPUT_VARIABLE fields)
foreach(wanted "Package: aisle-runner" "libsdl2-2.0-0" "libsqlite3-0" "libbullet" "librecast" "libgl1-mesa-dri"
               "Section: games")
  string(FIND "${fields}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's control fields lack '${wanted}':\n${fields}")
  endif()
endforeach()
execute_process(COMMAND ${DPKG_DEB} --contents "${deb}" OUTPUT_VARIABLE contents)
foreach(wanted "./usr/bin/aisle-runner" "./usr/share/applications/io.aislerunner.AisleRunner.desktop"
               "./usr/share/metainfo/io.aislerunner.AisleRunner.metainfo.xml"
               "./usr/share/aisle-runner/assets/Scenes/Main.json" "./usr/share/doc/aisle-runner/copyright")
  string(FIND "${contents}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package does not hold ${wanted}")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUT}")
