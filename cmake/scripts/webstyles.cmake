# Joins each page's style sheets into the one it links, style-WINDOW.css: the faces' rules
# (fonts.css, from tools/web-fonts), the page's own sheets, then its design's (design-WINDOW.css,
# from web-export). One request instead of several while the page starts; the parts leave the
# site. The sheets and the pages are served without their comments (compact.mjs), which are for
# the source's readers.
#   cmake -DSITE_DIR=DIR -DSTYLES_LIST=FILE -DNODE=node -P webstyles.cmake
# STYLES_LIST sets PELMO_PAGE_WINDOWS and PELMO_PAGE_STYLES_<window> (cmake/webassets.cmake).
#
# A page links its sheet by an address that names the sheet's contents: a browser may keep a
# style sheet in memory under its address and use it again as a reloaded page asks for it,
# without asking the service worker, and so style a new build's page with the old build's sheet.
include("${STYLES_LIST}")

function(compact kind file)
  execute_process(
    COMMAND "${NODE}" "${CMAKE_CURRENT_LIST_DIR}/compact.mjs" ${kind} "${file}" "${file}"
    RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${file}: cannot be compacted:\n${error}")
  endif()
endfunction()

file(GLOB pages "${SITE_DIR}/*.html")
foreach(page IN LISTS pages)
  compact(page "${page}")
endforeach()
file(READ "${SITE_DIR}/fonts.css" faces)
foreach(window IN LISTS PELMO_PAGE_WINDOWS)
  set(css "${faces}")
  foreach(part IN LISTS PELMO_PAGE_STYLES_${window} ITEMS "${SITE_DIR}/design-${window}.css")
    file(READ "${part}" text)
    string(APPEND css "${text}")
  endforeach()
  file(WRITE "${SITE_DIR}/style-${window}.css" "${css}")
  compact(style "${SITE_DIR}/style-${window}.css")
  file(READ "${SITE_DIR}/style-${window}.css" css)
  file(REMOVE "${SITE_DIR}/design-${window}.css")
  string(SHA256 version "${css}")
  string(SUBSTRING "${version}" 0 12 version)
  foreach(page IN LISTS pages)
    file(READ "${page}" html)
    string(REPLACE "href=\"style-${window}.css\"" "href=\"style-${window}.css?${version}\"" html
           "${html}")
    file(WRITE "${page}" "${html}")
  endforeach()
endforeach()
file(REMOVE "${SITE_DIR}/fonts.css")
