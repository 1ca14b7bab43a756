# Joins a script of the site from its parts into the one classic script the pages load: written
# by job in several files, served as one, within the pages' policy (no modules, no inline
# script). The parts stay out of the site. Each part is a whole file; this script writes what
# wraps them:
#   OPENING parts, at the script's top level;
#   const OBJECT = (() => {  PARTS, in their order  return {the members CALLERS use};  })();
#   CLOSING parts, at the top level again.
# The parts share the function's closure, which keeps every name of theirs out of the global
# scope. The members are what the C++ files CALLERS call as OBJECT.name (and the CLOSING parts
# do): each must be defined by a part. NODE parses every part and the joined script.
#   cmake -DOUTPUT=FILE -DOBJECT=Page -DOPENING=... -DPARTS=FIRST;SECOND;... -DCLOSING=...
#         -DCALLERS=dom.cpp;... -DNODE=node -P webscript.cmake

cmake_minimum_required(VERSION 3.25)

# Parses `file` alone as the classic script a page runs, without running it (node --check would
# take it for a module of node's, in which a `return` stands at the top): a part that opens
# what another closes fails here.
function(check_script file)
  execute_process(
    COMMAND "${NODE}" -e "const [file] = process.argv.slice(1);
new (require('vm').Script)(require('fs').readFileSync(file, 'utf8'), {filename: file});"
            "${file}"
    RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${file} does not parse as a script of its own:\n${error}")
  endif()
endfunction()

function(read_parts out)
  set(text "")
  foreach(part IN LISTS ARGN)
    check_script("${part}")
    file(READ "${part}" part_text)
    string(APPEND text "${part_text}\n")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

read_parts(opening ${OPENING})
read_parts(body ${PARTS})
read_parts(closing ${CLOSING})

# The members: every OBJECT.name the callers and the closing parts use, each once, in order.
set(members "")
foreach(caller IN LISTS CALLERS)
  file(READ "${caller}" text)
  string(APPEND callers_text "${text}\n")
endforeach()
string(REGEX MATCHALL "[^A-Za-z0-9_.]${OBJECT}\\.[A-Za-z_][A-Za-z0-9_]*" uses
       "${callers_text}\n${closing}")
foreach(use IN LISTS uses)
  string(REGEX REPLACE "^.${OBJECT}\\." "" member "${use}")
  if(NOT member IN_LIST members)
    list(APPEND members "${member}")
  endif()
endforeach()
if(NOT members)
  message(FATAL_ERROR "nothing calls ${OBJECT}.*: CALLERS names no file that does")
endif()
foreach(member IN LISTS members)
  if(NOT body MATCHES "(function|const|let) ${member}[ (=]")
    message(FATAL_ERROR "${OBJECT}.${member} is called, but no part of ${OUTPUT} defines ${member}")
  endif()
endforeach()
list(JOIN members ", " member_list)

set(script "${opening}const ${OBJECT} = (() => {\n${body}")
string(APPEND script "return {${member_list}};\n})();\n${closing}")

# Served without its comments and indentation (compact.mjs), and parsed once more so.
file(WRITE "${OUTPUT}.joined" "${script}")
check_script("${OUTPUT}.joined")
execute_process(
  COMMAND "${NODE}" "${CMAKE_CURRENT_LIST_DIR}/compact.mjs" script "${OUTPUT}.joined"
          "${OUTPUT}.new"
  RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OUTPUT}: cannot be compacted:\n${error}")
endif()
check_script("${OUTPUT}.new")
file(REMOVE "${OUTPUT}.joined")
# Written only when it changes, as the site copies it by its contents anyway.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
