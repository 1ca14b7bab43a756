# Runs the install-time writer of the launcher and the desktop entries on its own, with the
# variables the install rules give it (cmake -D ... -P install_written.cmake).
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/installtime.cmake")
pelmo_install_file("${template}" "${dir}" "${name}" "${permissions}")
