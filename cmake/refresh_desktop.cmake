# Run by `cmake --install` after the files are in place: refreshes the MIME,
# .desktop and icon caches of the prefix, so a double-click on a .cxl file opens
# the window right away. Skipped under DESTDIR (a staged or packaged install:
# the package's own hooks do it on the target system). Each tool is optional;
# where one is missing or fails, the desktop picks the files up at its next
# cache refresh.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
if(IS_ABSOLUTE "${CATALIX_INSTALL_DATADIR}")
  set(share "${CATALIX_INSTALL_DATADIR}")
else()
  set(share "${CMAKE_INSTALL_PREFIX}/${CATALIX_INSTALL_DATADIR}")
endif()

find_program(update_mime update-mime-database)
find_program(update_desktop update-desktop-database)
find_program(update_icons gtk-update-icon-cache)
if(update_mime)
  execute_process(COMMAND ${update_mime} "${share}/mime" OUTPUT_QUIET ERROR_QUIET)
endif()
if(update_desktop)
  execute_process(COMMAND ${update_desktop} -q "${share}/applications" OUTPUT_QUIET ERROR_QUIET)
endif()
if(update_icons)
  # -t: the hicolor folder of a prefix such as /usr/local has no index.theme.
  execute_process(COMMAND ${update_icons} -q -t -f "${share}/icons/hicolor"
                  OUTPUT_QUIET ERROR_QUIET)
endif()
