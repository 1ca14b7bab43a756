# The game's title as its design names it (window/design.h), for what the desktop shows of the
# game outside its window: the desktop entry, the metainfo and the package's description. Read
# from that one header both when the project is configured and by the install rules.
set(PELMO_DESIGN_HEADER "${CMAKE_CURRENT_LIST_DIR}/../window/design.h")

function(pelmo_design_title out)
  file(STRINGS "${PELMO_DESIGN_HEADER}" line
       REGEX "^inline constexpr std::string_view Caption = \"[^\"]*\"")
  string(REGEX REPLACE "^.*Caption = \"([^\"]*)\".*$" "\\1" title "${line}")
  # Plain printable ASCII, and nothing that markup or a desktop entry would read otherwise: the
  # files take it as it is.
  list(LENGTH line lines)
  if(NOT lines EQUAL 1 OR NOT title MATCHES "^[ -~]+$" OR title MATCHES "[&<>\\\\;]")
    message(FATAL_ERROR "${PELMO_DESIGN_HEADER} names no Caption = \"...\" of plain ASCII "
                        "letters on a line of its own (found: '${line}')")
  endif()
  set(${out} "${title}" PARENT_SCOPE)
endfunction()
