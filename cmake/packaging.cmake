# The Debian package: the two programs, the card files, the launcher and the desktop entries,
# exactly what the install rules put in place, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmo)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Pelmo Dev <dev@pelmo.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "card game against the computer, and a picture show")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "d_pelmo: a two-hand attack-and-defence card game against the computer, with Dutch texts.\n"
       "flashpic: one button that shows a drawing for twenty seconds.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# Qt loads its X11 platform plugin at run time, so no linked library tells of it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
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

# The desktop entries name the prefix the build was configured for; the package installs
# under its own, so they are pointed there before the package is made.

include(CPack)
