# The Debian package: the two programs, the card files, the launcher, the desktop entries,
# icons, AppStream metainfo, manual pages, the copyright file and the changelog, exactly what
# the install rules put in place, installed under /usr. Games live in /usr/games.

# Debian wants the package's copyright and changelog in its documentation folder, the
# changelog compressed.
add_custom_command(
  OUTPUT "${PROJECT_BINARY_DIR}/changelog.gz"
  COMMAND ${PELMO_GZIP} -9n -c "${PROJECT_SOURCE_DIR}/cmake/debian/changelog" >
          "${PROJECT_BINARY_DIR}/changelog.gz"
  DEPENDS "${PROJECT_SOURCE_DIR}/cmake/debian/changelog")
add_custom_target(changelog ALL DEPENDS "${PROJECT_BINARY_DIR}/changelog.gz")
install(FILES "${PROJECT_SOURCE_DIR}/cmake/debian/copyright" "${PROJECT_BINARY_DIR}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmo)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# The project's own identity, the one its commits carry.
set(CPACK_PACKAGE_CONTACT
    "Seed 75146980 maintainers <maintainers@users.noreply.c-seed-75146980.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "attack-and-defence card game against the computer")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "${PELMO_TITLE} (d_pelmo) is a two-hand attack-and-defence card game against the\n"
       "computer, played with a 32-card deck from seven to ace in four suits on a\n"
       "green table, with Dutch texts. It can be played with the mouse or from the\n"
       "keyboard alone, and the Orca screen reader speaks every card.\n"
       "\n"
       "flashpic, in the same package, shows an ink drawing for twenty seconds at\n"
       "each press of its one button.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The package's times: the last commit's (cmake/scripts/packagetime.cmake).
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/scripts/packagetime.cmake")
set(CPACK_PELMO_SOURCE_DIR "${PROJECT_SOURCE_DIR}")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# Qt loads its X11 platform plugin at run time, so no linked library tells of it. Qt's own
# translations put the boxes' buttons in the desktop's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", qt6-wayland")  # native on a Wayland desktop
find_program(PELMO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PELMO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # Without dpkg-dev the libraries the programs link are named by hand.
  message(STATUS "dpkg-shlibdeps not found (Debian package dpkg-dev): the package names its "
                 "library dependencies by hand")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4)"
         ", libc6, libgcc-s1, libstdc++6")
endif()

include(CPack)
