# Joins a script of the site from its parts, in their order, into the one classic script the
# pages load: written by job in several files, served as one, within the pages' policy (no
# modules, no inline script). The parts stay out of the site.
#   cmake -DOUTPUT=FILE -DPARTS=FIRST;SECOND;... -P webscript.cmake
set(script "")
foreach(part IN LISTS PARTS)
  file(READ "${part}" text)
  if(script)
    string(APPEND script "\n")
  endif()
  string(APPEND script "${text}")
endforeach()
# Written only when it changes, as the site copies it by its contents anyway.
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL script)
  file(WRITE "${OUTPUT}" "${script}")
endif()
