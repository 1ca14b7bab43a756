# What each program brings to the desktop: its icon at the icon theme's sizes (drawn by
# tools/icon-export at build time, compiled into the program as its window icon and installed
# in the hicolor theme), its desktop entry, its AppStream metainfo and its manual page.

set(PELMO_ID_DOMAIN "example.c_seed_75146980" CACHE STRING
    "Reverse-DNS domain of the application ids (from the maintainers' address)")
set(PELMO_GAME_ID "${PELMO_ID_DOMAIN}.pelmo")
set(PELMO_FLASHPIC_ID "${PELMO_ID_DOMAIN}.flashpic")
set(PELMO_ICON_SIZES 16 24 32 48 64 128 256)
# The window icon needs only the small ones; every size given costs start-up time, as the
# window system is handed all of them before the window shows.
set(PELMO_WINDOW_ICON_SIZES 16 32 48 64)
# Programs a person starts; Debian wants games in /usr/games. The game's card files go with its
# other data that no architecture changes, the game program itself beside the other programs
# that only other programs start.
set(PELMO_INSTALL_GAMESDIR "games" CACHE STRING "Where the programs go, under the prefix")
set(PELMO_INSTALL_GAMEDATADIR "${CMAKE_INSTALL_DATADIR}/games/pelmo")
set(PELMO_INSTALL_GAMEPROGRAMDIR "${CMAKE_INSTALL_LIBEXECDIR}/pelmo")

find_program(PELMO_GZIP gzip REQUIRED)

# The game's title, which the desktop entry, the metainfo and the package's description name. A
# changed design configures the project anew, so that they follow it.
include("${CMAKE_CURRENT_LIST_DIR}/designtitle.cmake")
pelmo_design_title(PELMO_TITLE)
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${PELMO_DESIGN_HEADER}")

# Installs `template` as `dir`/`name`, written at install time (cmake/scripts/installtime.cmake)
# for the prefix installed to, as it names absolute paths. PROGRAM: the program whose entry it is; ID:
# the entry's application id; EXECUTABLE: install it as a program.
function(pelmo_install_written template dir name)
  cmake_parse_arguments(PARSE_ARGV 3 arg "EXECUTABLE" "ID;PROGRAM" "")
  set(permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(arg_EXECUTABLE)
    list(APPEND permissions OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
  endif()
  # Bracket arguments carry any folder name into the install script unchanged.
  install(CODE "
    set(PELMO_INSTALL_GAMESDIR [==[${PELMO_INSTALL_GAMESDIR}]==])
    set(PELMO_INSTALL_GAMEDATADIR [==[${PELMO_INSTALL_GAMEDATADIR}]==])
    set(PELMO_INSTALL_GAMEPROGRAMDIR [==[${PELMO_INSTALL_GAMEPROGRAMDIR}]==])
    set(PELMO_ID [==[${arg_ID}]==])
    set(PELMO_PROGRAM [==[${arg_PROGRAM}]==])
    include([==[${PROJECT_SOURCE_DIR}/cmake/scripts/installtime.cmake]==])
    pelmo_install_file([==[${template}]==] [==[${dir}]==] [==[${name}]==] \"${permissions}\")
  ")
endfunction()

# pelmo_desktop_files(TARGET KIND ID ENTRY METAINFO MANPAGE SECTION): ENTRY and METAINFO may name
# the game's title, @PELMO_TITLE@.
function(pelmo_desktop_files target kind id entry metainfo manpage section)
  set(icons)
  set(window_icons)
  foreach(size IN LISTS PELMO_ICON_SIZES)
    list(APPEND icons "${CMAKE_CURRENT_BINARY_DIR}/icons/${size}.png")
    if(size IN_LIST PELMO_WINDOW_ICON_SIZES)
      list(APPEND window_icons "${CMAKE_CURRENT_BINARY_DIR}/icons/${size}.png")
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${icons}
    COMMAND icon-export ${kind} "${CMAKE_CURRENT_BINARY_DIR}/icons"
    DEPENDS icon-export
    COMMENT "Drawing the icons of ${target}")
  foreach(size IN LISTS PELMO_ICON_SIZES)
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/icons/${size}.png"
                                PROPERTIES QT_RESOURCE_ALIAS "${size}.png")
    install(FILES "${CMAKE_CURRENT_BINARY_DIR}/icons/${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME "${id}.png")
  endforeach()
  qt_add_resources(${target} "${target}_icon" PREFIX "/icon" FILES ${window_icons}
                   OPTIONS ${PELMO_RCC_OPTIONS})

  # The manual page, compressed as Debian wants it: best, and without a name or time stamp.
  get_filename_component(page "${manpage}" NAME)
  add_custom_command(
    OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${page}.gz"
    COMMAND ${PELMO_GZIP} -9n -c "${manpage}" > "${CMAKE_CURRENT_BINARY_DIR}/${page}.gz"
    DEPENDS "${manpage}")
  add_custom_target(${target}_manpage ALL DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/${page}.gz")
  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${page}.gz"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")

  configure_file("${metainfo}" "${CMAKE_CURRENT_BINARY_DIR}/${id}.metainfo.xml" @ONLY)
  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${id}.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  pelmo_install_written("${entry}" "${CMAKE_INSTALL_DATADIR}/applications" "${id}.desktop"
                        ID "${id}" PROGRAM "${target}")
endfunction()
