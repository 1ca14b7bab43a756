# What the page shows and keeps beside its program: the pictures (SVG) and icons, drawn by the
# desktop's own picture code in a host build of this source tree (a page's build has no Qt),
# the faces as web fonts, each page's one style sheet, the web app's manifest and its service
# worker.
#
# pelmo_web_assets(SITE_DIR [DEPENDS target...]): DEPENDS names the targets that write the rest
# of the site (the programs), so that the service worker lists their files too.
include(ExternalProject)

set(PELMO_FONT_DIR "/usr/share/fonts/truetype/liberation" CACHE PATH
    "Folder holding the Liberation Sans faces")

# The export tool, built for the machine that builds (tests and benchmarks left out). It is
# built on every build, so that a change to the picture code reaches the site.
function(pelmo_host_tools)
  set(host "${PROJECT_BINARY_DIR}/host-tools")
  ExternalProject_Add(host_tools
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${host}"
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPELMO_BENCHMARKS=OFF
    BUILD_COMMAND "${CMAKE_COMMAND}" --build "${host}" --target web-export
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${host}/bin/web-export"
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  set(PELMO_WEB_EXPORT "${host}/bin/web-export" PARENT_SCOPE)
endfunction()

function(pelmo_web_assets SITE_DIR)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  pelmo_host_tools()
  set(here "${PROJECT_SOURCE_DIR}/data/web")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/web-pictures.stamp")
  # The pages' shells (pelmo_page_shell) and the manifest, filled in from the design.
  get_property(templates GLOBAL PROPERTY PELMO_PAGE_TEMPLATES)
  list(APPEND templates "${here}/manifest.webmanifest")
  # Each page's style sheets, for webstyles.cmake to join.
  get_property(windows GLOBAL PROPERTY PELMO_PAGE_WINDOWS)
  set(styles_list "${CMAKE_CURRENT_BINARY_DIR}/page-styles.cmake")
  set(list_text "set(PELMO_PAGE_WINDOWS \"${windows}\")\n")
  set(styles "")
  foreach(window IN LISTS windows)
    get_property(own GLOBAL PROPERTY PELMO_PAGE_STYLES_${window})
    string(APPEND list_text "set(PELMO_PAGE_STYLES_${window} \"${own}\")\n")
    list(APPEND styles ${own})
  endforeach()
  file(WRITE "${styles_list}" "${list_text}")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${PELMO_WEB_EXPORT}" "${SITE_DIR}" ${templates}
    # Debian's python3, which has fontTools (the script says so on its first line).
    COMMAND "${PROJECT_SOURCE_DIR}/tools/web-fonts" "${PELMO_FONT_DIR}" "${SITE_DIR}"
    COMMAND "${CMAKE_COMMAND}" -DSITE_DIR=${SITE_DIR} -DSTYLES_LIST=${styles_list}
            -P "${PROJECT_SOURCE_DIR}/cmake/webstyles.cmake"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS "${PELMO_WEB_EXPORT}" "${PROJECT_SOURCE_DIR}/tools/web-fonts" ${templates}
            "${PROJECT_SOURCE_DIR}/cmake/webstyles.cmake" ${styles}
    COMMENT "Pages, pictures, icons and fonts for the site")
  add_custom_target(web_pictures ALL DEPENDS "${stamp}")
  add_dependencies(web_pictures host_tools)
  # Last: the service worker lists whatever the site holds once everything else is written.
  add_custom_target(web_service_worker ALL
    COMMAND "${CMAKE_COMMAND}" -DSITE_DIR=${SITE_DIR} -DTEMPLATE=${here}/sw.js.in
            -P "${PROJECT_SOURCE_DIR}/cmake/webprecache.cmake"
    COMMENT "The service worker's list of the site's files")
  add_dependencies(web_service_worker web_pictures ${ARG_DEPENDS})
endfunction()
