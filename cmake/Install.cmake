# A desktop install: `cmake --install build/release --prefix /usr/local` puts the game in
# bin/, its two libraries in lib/pizzeria/, the assets (with the icons rasterised at
# build time) in share/pizzeria/assets/, and a menu entry with its icon in
# share/applications/ and share/icons/. `cpack --config build/release/CPackConfig.cmake`
# makes a Debian package of the same files.
include(GNUInstallDirs)

set(PIZZERIA_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/pizzeria)
set_target_properties(pizzeria PROPERTIES INSTALL_RPATH "$ORIGIN/../${PIZZERIA_PRIVATE_LIBDIR}")
install(TARGETS pizzeria RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS engine game LIBRARY DESTINATION ${PIZZERIA_PRIVATE_LIBDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pizzeria/assets)
install(DIRECTORY ${CMAKE_BINARY_DIR}/generated/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pizzeria/assets/icons
        FILES_MATCHING PATTERN "*.png")
install(FILES ${CMAKE_SOURCE_DIR}/tools/desktop/pizzeria.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/pizza.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME pizzeria.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pizzeria)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Pizzeria developers <pizzeria@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Run a pizza restaurant and build it up, shop by shop")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The library packages the game links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the labels are drawn with are system fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/engine ${CMAKE_BINARY_DIR}/game)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
