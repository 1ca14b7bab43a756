# Writes the site's service worker from its template: every file in the site with the SHA-256 of
# its contents, which the worker checks what it fetches against, and a version made from them
# and from the worker's own source, so that a build that changes any file or the worker installs
# anew, beside the build that runs, whose cache it never touches.
# cmake -DSITE_DIR=... -DTEMPLATE=.../sw.js.in -P webprecache.cmake
file(GLOB_RECURSE files RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
list(REMOVE_ITEM files sw.js)
list(SORT files)
# "./" is the page itself, as the address without a file name gets it.
file(SHA256 "${SITE_DIR}/index.html" hash)
set(listed "\n  './': '${hash}'")
set(contents "")
foreach(file IN LISTS files)
  file(SHA256 "${SITE_DIR}/${file}" hash)
  string(APPEND contents "${file} ${hash}\n")
  string(APPEND listed ",\n  '${file}': '${hash}'")
endforeach()
file(SHA256 "${TEMPLATE}" hash)
string(APPEND contents "sw.js ${hash}\n")
string(SHA256 VERSION "${contents}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)
set(FILES "${listed}\n")
# Written only when it changes, so that an unchanged site keeps its installed cache.
configure_file("${TEMPLATE}" "${SITE_DIR}/sw.js" @ONLY)
