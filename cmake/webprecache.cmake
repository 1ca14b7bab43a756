# Writes the site's service worker from its template: the list of every file in the site, and a
# version made from their contents, so that a build that changes any file installs anew.
# cmake -DSITE_DIR=... -DTEMPLATE=.../sw.js.in -P webprecache.cmake
file(GLOB_RECURSE files RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(listed "'./'")
set(contents "")
foreach(file IN LISTS files)
  file(SHA256 "${SITE_DIR}/${file}" hash)
  string(APPEND contents "${file} ${hash}\n")
  string(APPEND listed ", '${file}'")
endforeach()
string(SHA256 VERSION "${contents}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)
set(FILES "${listed}")
# Written only when it changes, so that an unchanged site keeps its installed cache.
configure_file("${TEMPLATE}" "${SITE_DIR}/sw.js" @ONLY)
