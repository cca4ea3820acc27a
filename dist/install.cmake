# What `cmake --install` puts on a desktop, and the Debian package cpack
# makes of it: the program, its desktop entry, its icon in the hicolor theme,
# its AppStream metainfo and its manual page.
include(GNUInstallDirs)

# Games go where the distribution keeps them (Debian: /usr/games, on the path).
set(ACESUP_INSTALL_BINDIR "games" CACHE STRING "Where the program is installed, under the prefix")

set(dist_dir ${CMAKE_CURRENT_LIST_DIR})
configure_file(${dist_dir}/acesup.desktop.in ${CMAKE_BINARY_DIR}/dist/${ACESUP_APP_ID}.desktop @ONLY)
configure_file(${dist_dir}/acesup.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${ACESUP_APP_ID}.metainfo.xml @ONLY)
configure_file(${dist_dir}/acesup.6.in ${CMAKE_BINARY_DIR}/dist/acesup.6 @ONLY)

install(TARGETS acesup RUNTIME DESTINATION ${ACESUP_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/dist/${ACESUP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${ACESUP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/dist/acesup.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icon/acesup-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ACESUP_APP_ID}.png)
endforeach()

# cpack -G DEB: the dependencies come from the built binary (dpkg-shlibdeps);
# the Qt platform plugin and the sound back end are loaded at run time, so
# they are named by hand.
set(CPACK_PACKAGE_NAME acesup)
set(CPACK_PACKAGE_VENDOR "Quorlane")
set(CPACK_PACKAGE_CONTACT "Aces Up maintainers <acesup@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "patience game Aces Up")
set(CPACK_PACKAGE_DESCRIPTION
    "Aces Up is a patience game for one player with one deck. Discard the top\n"
    "card of a pile when another pile shows a higher card of the same suit,\n"
    "until only the four aces remain. Every game has a number that always\n"
    "deals the same cards.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ACESUP_SITE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-writer | xdg-utils")
include(CPack)
