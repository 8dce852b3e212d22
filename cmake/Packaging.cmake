# Installing the game as a desktop application, and its Debian package. Both take the program
# as built; they build nothing else (the tests and benchmarks are not part of an install):
#   cmake --build build/dev --target aisle-runner
#   cmake --install build/dev --prefix ~/.local     (or /usr/local, as root)
#   cd build/dev && cpack -G DEB                    (aisle-runner_<version>_<arch>.deb)
include(GNUInstallDirs)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON CACHE BOOL "Install without building every target first")

set(AR_APP_ID "io.aislerunner.AisleRunner")
set(AR_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")

install(TARGETS aisle-runner RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${AR_ASSETS_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/aisle-runner/assets)
# The desktop's menus find the game by its id: the launcher, its icons and its description all
# carry it.
install(FILES "${AR_PACKAGING_DIR}/aisle-runner.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${AR_APP_ID}.desktop)
install(FILES "${AR_PACKAGING_DIR}/aisle-runner.png" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${AR_APP_ID}.png)
install(FILES "${AR_PACKAGING_DIR}/aisle-runner.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${AR_APP_ID}.svg)
install(FILES "${AR_PACKAGING_DIR}/${AR_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/aisle-runner RENAME copyright)

set(CPACK_PACKAGE_NAME "aisle-runner")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Aisle Runner developers")
set(CPACK_PACKAGE_CONTACT "The Aisle Runner developers <aisle-runner@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Run a small supermarket, then run the aisles")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# A player's copy needs no debugging symbols (they are most of a RelWithDebInfo binary).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
# Linked libraries (SDL2, Bullet, Recast, SQLite...) come from dpkg-shlibdeps; OpenGL is loaded
# by SDL at run time, where shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri")
include(CPack)
