# Included by the install rules, at install time: the game's launcher and the desktop entries
# name where things were installed, which is known only once the prefix installed to is
# (cmake --install --prefix, or the package's). Each is written into a scratch folder outside
# the build tree and installed from there, so that an install as root leaves nothing of root's
# in the build folder.

# The install script runs without the project's policies; these functions are written for
# CMake 3.25's.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../designtitle.cmake")

# GNUInstallDirs' rule for CMAKE_INSTALL_FULL_<dir>, applied to the prefix installed to: an
# absolute folder stays as it is, a relative one lies under the prefix.
function(pelmo_full_dir out dir)
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  cmake_path(SET dir NORMALIZE "${dir}")
  string(REGEX REPLACE "(.)/$" "\\1" dir "${dir}")
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# A desktop entry's string value: a reader turns \\, \t, \n and \r back into the characters.
# (\s matters only for a leading space, which no absolute path has.)
function(pelmo_entry_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\r" "\\r" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A program's path as the Exec key's command: in double quotes when it holds a character the
# command line reserves, with " ` $ \ escaped inside them, and % doubled, as it starts a field
# code. A reader undoes the string escapes before the quoting, so those come last.
function(pelmo_entry_exec out path)
  if(path MATCHES "=")
    message(FATAL_ERROR "A desktop entry cannot start a program whose path holds '=': ${path}")
  endif()
  if(path MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" path "${path}")
    set(path "\"${path}\"")
  endif()
  string(REPLACE "%" "%%" path "${path}")
  pelmo_entry_string(path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# A word of the launcher, in single quotes for the shell.
function(pelmo_shell_word out value)
  string(REPLACE "'" "'\\''" value "${value}")
  set(${out} "'${value}'" PARENT_SCOPE)
endfunction()

# How the launcher names `dir`/`name`: from its own folder while both lie under the prefix, so
# that the installed tree can move; by the absolute path when either folder was given absolute.
function(pelmo_from_launcher out dir name)
  if(IS_ABSOLUTE "${PELMO_INSTALL_GAMESDIR}" OR IS_ABSOLUTE "${dir}")
    pelmo_full_dir(full "${dir}")
    pelmo_shell_word(word "${full}${name}")
  else()
    file(RELATIVE_PATH relative "/${PELMO_INSTALL_GAMESDIR}" "/${dir}${name}")
    pelmo_shell_word(word "${relative}")
    set(word "\"$here\"/${word}")
  endif()
  set(${out} "${word}" PARENT_SCOPE)
endfunction()

# A new folder of its own in the temporary folder, for a file to be installed from.
function(pelmo_scratch_folder out)
  set(root "$ENV{TMPDIR}")
  if(NOT IS_ABSOLUTE "${root}" OR NOT IS_DIRECTORY "${root}")
    set(root /tmp)
  endif()
  string(RANDOM LENGTH 16 tag)
  file(MAKE_DIRECTORY "${root}/pelmo-install-${tag}")
  set(${out} "${root}/pelmo-install-${tag}" PARENT_SCOPE)
endfunction()

# Writes `template` for the prefix installed to and installs it as `dir`/`name`. The template
# sees PELMO_ID, the game's title, the entry's Exec and Path values and the launcher's two paths.
function(pelmo_install_file template dir name permissions)
  pelmo_design_title(PELMO_TITLE)
  pelmo_full_dir(games "${PELMO_INSTALL_GAMESDIR}")
  pelmo_full_dir(data "${PELMO_INSTALL_GAMEDATADIR}")
  pelmo_entry_exec(PELMO_ENTRY_EXEC "${games}/${PELMO_PROGRAM}")
  pelmo_entry_string(PELMO_ENTRY_PATH "${data}")
  pelmo_from_launcher(PELMO_LAUNCHER_DATA "${PELMO_INSTALL_GAMEDATADIR}" "")
  pelmo_from_launcher(PELMO_LAUNCHER_PROGRAM "${PELMO_INSTALL_GAMEPROGRAMDIR}" "/d_pelmo")
  pelmo_scratch_folder(scratch)
  configure_file("${template}" "${scratch}/${name}" @ONLY)
  pelmo_full_dir(destination "${dir}")
  file(INSTALL "${scratch}/${name}" DESTINATION "${destination}" PERMISSIONS ${permissions})
  file(REMOVE_RECURSE "${scratch}")
endfunction()

cmake_policy(POP)
