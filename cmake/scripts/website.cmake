# Lays out the site folder as exactly this build's files, then writes its service worker.
#
# The site is made from its parts: every file under each folder of PARTS (each part writes its
# folder anew) and each file of FILES, by its own name. A file that changed is copied; one that
# did not keeps its time, so that a host's validators stay true; a file that no part holds any
# more (an earlier build's) leaves the site, so that it is neither served nor listed.
#
# The worker lists every file in the site with the SHA-256 of its contents, which it checks what
# it fetches against, and names its cache by a version made from them and from the worker's own
# source: a build that changes any file or the worker installs anew, beside the build that runs,
# whose cache it never touches.
#   cmake -DSITE_DIR=DIR -DTEMPLATE=.../sw.js.in [-DPARTS=FILE] -P website.cmake
# PARTS names a file that sets SITE_PART_FOLDERS and SITE_PART_FILES (cmake/webassets.cmake);
# without it the site is taken as it is.
cmake_minimum_required(VERSION 3.25)

if(PARTS)
  include("${PARTS}")
  set(wanted "")
  foreach(folder IN LISTS SITE_PART_FOLDERS)
    file(GLOB_RECURSE found RELATIVE "${folder}" "${folder}/*")
    foreach(name IN LISTS found)
      set(source_${name} "${folder}/${name}")
      list(APPEND wanted "${name}")
    endforeach()
  endforeach()
  foreach(path IN LISTS SITE_PART_FILES)
    get_filename_component(name "${path}" NAME)
    set(source_${name} "${path}")
    list(APPEND wanted "${name}")
  endforeach()
  list(REMOVE_DUPLICATES wanted)
  foreach(name IN LISTS wanted)
    get_filename_component(folder "${SITE_DIR}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${source_${name}}" "${SITE_DIR}/${name}" ONLY_IF_DIFFERENT)
  endforeach()
  file(GLOB_RECURSE present RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
  list(APPEND wanted sw.js)
  foreach(name IN LISTS present)
    if(NOT name IN_LIST wanted)
      file(REMOVE "${SITE_DIR}/${name}")
    endif()
  endforeach()
  # Folders an earlier build left empty.
  file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
  list(SORT folders ORDER DESCENDING)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${SITE_DIR}/${folder}")
      file(GLOB inside "${SITE_DIR}/${folder}/*")
      if(NOT inside)
        file(REMOVE_RECURSE "${SITE_DIR}/${folder}")
      endif()
    endif()
  endforeach()
endif()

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
