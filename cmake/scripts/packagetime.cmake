# Read by cpack before it builds the package (CPACK_PROJECT_CONFIG_FILE). Every time the package
# holds (its archive's members, its files, its gzip headers) is the source's, not the clock's, so
# that two builds of one commit give the same package; CPack's DEB generator takes it from
# SOURCE_DATE_EPOCH. One the caller set stands.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  return()
endif()

# The last commit's time, when the source is a git checkout of its own (not a folder that only
# lies in someone else's). The source's owner may be another user than cpack's (sudo): the
# build runs the source's own scripts anyway, so its git folder is trusted as well.
file(REAL_PATH "${CPACK_PELMO_SOURCE_DIR}" source)
set(git git -c "safe.directory=${source}" -C "${source}")
execute_process(COMMAND ${git} rev-parse --show-toplevel RESULT_VARIABLE status
                OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(status EQUAL 0 AND top STREQUAL source)
  execute_process(COMMAND ${git} log -1 --format=%ct OUTPUT_VARIABLE time
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
# Otherwise (a source without its history) the date of the changelog's latest entry, as Debian's
# own package builds take it.
if(NOT time MATCHES "^[0-9]+$")
  file(STRINGS "${source}/cmake/debian/changelog" signature REGEX "^ -- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" date "${signature}")
  execute_process(COMMAND date -u -d "${date}" +%s OUTPUT_VARIABLE time
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT time MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No time for the package: no git history, and no date in the changelog's "
                        "last line \"${signature}\"")
  endif()
endif()
set(ENV{SOURCE_DATE_EPOCH} "${time}")
