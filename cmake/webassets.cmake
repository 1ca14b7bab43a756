# What the page shows and keeps beside its program: the pictures (SVG) and icons, drawn by the
# desktop's own picture code in a host build of this source tree (a page's build has no Qt),
# the faces as web fonts, each page's one style sheet, the web app's manifest and its service
# worker.
#
# The site folder is laid out anew from its parts on every build (cmake/scripts/website.cmake), so that
# it holds this build's files only: the programs (pelmo_site_program), files copied as they are
# (pelmo_site_file), scripts joined from their parts (pelmo_site_script) and what the export
# writes.
#
# pelmo_web_assets(SITE_DIR [DEPENDS target...]): DEPENDS names the targets that write the rest
# of the site (the programs), so that the service worker lists their files too.
include(ExternalProject)

# A program of the site: its .js and .wasm, linked into a folder of their own.
function(pelmo_site_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                             "${PROJECT_BINARY_DIR}/site-programs")
  set_property(GLOBAL APPEND PROPERTY PELMO_SITE_PROGRAMS ${target})
  # What the page's script calls of the program's runtime (platform/web/page/).
  target_link_options(${target} PRIVATE
    -sEXPORTED_RUNTIME_METHODS=ccall,addRunDependency,removeRunDependency,allocateUTF8,UTF8ToString)
endfunction()

# A file of the source tree that the site serves as it is, by its own name.
function(pelmo_site_file file)
  get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY PELMO_SITE_FILES "${file}")
endfunction()

# A script the site serves by NAME, joined at build time from its parts (sources), each a whole
# file (cmake/scripts/webscript.cmake): OPENING at the top level, then PARTS in their order as
# the body of one function, whose members, the object OBJECT, are what the C++ files CALLERS
# call, then CLOSING at the top level. The parts themselves are not part of the site.
find_program(PELMO_NODE node REQUIRED)
function(pelmo_site_script name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "OBJECT" "OPENING;PARTS;CLOSING;CALLERS")
  foreach(list IN ITEMS OPENING PARTS CLOSING CALLERS)
    list(TRANSFORM ARG_${list} PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" REGEX "^[^/]")
  endforeach()
  set(joined "${PROJECT_BINARY_DIR}/site-scripts/${name}")
  add_custom_command(OUTPUT "${joined}"
    COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${joined}" "-DOBJECT=${ARG_OBJECT}"
            "-DOPENING=${ARG_OPENING}" "-DPARTS=${ARG_PARTS}" "-DCLOSING=${ARG_CLOSING}"
            "-DCALLERS=${ARG_CALLERS}" "-DNODE=${PELMO_NODE}"
            -P "${PROJECT_SOURCE_DIR}/cmake/scripts/webscript.cmake"
    DEPENDS ${ARG_OPENING} ${ARG_PARTS} ${ARG_CLOSING} ${ARG_CALLERS}
            "${PROJECT_SOURCE_DIR}/cmake/scripts/webscript.cmake"
            "${PROJECT_SOURCE_DIR}/cmake/scripts/compact.mjs"
    COMMENT "The site's ${name} from its parts"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "site_script_${name}" target)
  add_custom_target(${target} DEPENDS "${joined}")
  set_property(GLOBAL APPEND PROPERTY PELMO_SITE_FILES "${joined}")
  set_property(GLOBAL APPEND PROPERTY PELMO_SITE_TARGETS ${target})
endfunction()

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
  # Written anew whole, so that a picture no longer drawn leaves it.
  set(export "${PROJECT_BINARY_DIR}/site-export")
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
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${export}"
    # The first screens come from the start-up run on the site's own card files.
    COMMAND "${PELMO_WEB_EXPORT}" --cards "${PROJECT_SOURCE_DIR}/data" "${export}" ${templates}
    # Debian's python3, which has fontTools (the script says so on its first line).
    COMMAND "${PROJECT_SOURCE_DIR}/tools/web-fonts" "${PELMO_FONT_DIR}" "${export}"
    COMMAND "${CMAKE_COMMAND}" -DSITE_DIR=${export} -DSTYLES_LIST=${styles_list}
            -DNODE=${PELMO_NODE} -P "${PROJECT_SOURCE_DIR}/cmake/scripts/webstyles.cmake"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS "${PELMO_WEB_EXPORT}" "${PROJECT_SOURCE_DIR}/tools/web-fonts" ${templates}
            "${PROJECT_SOURCE_DIR}/data/werte.txt" "${PROJECT_SOURCE_DIR}/data/sorten.txt"
            "${PROJECT_SOURCE_DIR}/cmake/scripts/webstyles.cmake"
            "${PROJECT_SOURCE_DIR}/cmake/scripts/compact.mjs" ${styles}
    COMMENT "Pages, pictures, icons and fonts for the site")
  add_custom_target(web_pictures ALL DEPENDS "${stamp}")
  add_dependencies(web_pictures host_tools)
  # Last: the site laid out from its parts, and the service worker's list of what it holds.
  get_property(programs GLOBAL PROPERTY PELMO_SITE_PROGRAMS)
  get_property(files GLOBAL PROPERTY PELMO_SITE_FILES)
  get_property(scripts GLOBAL PROPERTY PELMO_SITE_TARGETS)
  foreach(program IN LISTS programs)
    list(APPEND files "$<TARGET_FILE:${program}>"
         "$<TARGET_FILE_DIR:${program}>/$<TARGET_FILE_BASE_NAME:${program}>.wasm")
  endforeach()
  set(parts "${CMAKE_CURRENT_BINARY_DIR}/site-parts.cmake")
  file(GENERATE OUTPUT "${parts}" CONTENT
       "set(SITE_PART_FOLDERS [[${export}]])\nset(SITE_PART_FILES [[${files}]])\n")
  add_custom_target(web_site ALL
    COMMAND "${CMAKE_COMMAND}" -DSITE_DIR=${SITE_DIR} -DTEMPLATE=${here}/sw.js.in
            -DPARTS=${parts} -P "${PROJECT_SOURCE_DIR}/cmake/scripts/website.cmake"
    COMMENT "The site from its parts, and the service worker's list of its files")
  add_dependencies(web_site web_pictures ${programs} ${scripts} ${ARG_DEPENDS})
endfunction()
