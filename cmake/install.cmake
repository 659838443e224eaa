# What `cmake --install` puts under the prefix (GNU layout), and the help
# document and the ready-made jobs beside the programs in the build tree: the
# window looks for cxhelp.html and jobs/ beside its executable there, and in
# share/catalix once installed.
include(GNUInstallDirs)

set(CATALIX_DATA_DIR ${CMAKE_INSTALL_DATADIR}/catalix)
set(CATALIX_EXAMPLES_DIR ${CMAKE_INSTALL_DATADIR}/doc/catalix/examples)
set(CATALIX_ICON_SIZES 16 32 48 64 128 256)

# The help beside the executables of the build, build/bin/cxhelp.html.
add_custom_command(
  OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/cxhelp.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/doc/cxhelp.html
          ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/cxhelp.html
  DEPENDS ${CMAKE_SOURCE_DIR}/doc/cxhelp.html
  COMMENT "Copying the help beside the programs")
add_custom_target(catalix_help ALL DEPENDS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/cxhelp.html)

# The ready-made jobs of the window are the example projects: beside the
# programs in the build (build/bin/jobs), in share/catalix/jobs once installed.
file(GLOB CATALIX_EXAMPLE_PROJECTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.cxl)
set(CATALIX_BUILD_JOBS)
foreach(project IN LISTS CATALIX_EXAMPLE_PROJECTS)
  get_filename_component(name ${project} NAME)
  add_custom_command(
    OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/jobs/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${project} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/jobs/${name}
    DEPENDS ${project})
  list(APPEND CATALIX_BUILD_JOBS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/jobs/${name})
endforeach()
add_custom_target(catalix_jobs ALL DEPENDS ${CATALIX_BUILD_JOBS})

install(TARGETS catalix catalix-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The reader modules, where the programs look for them: lib/catalix/modules beside bin/
# (below lib/catalix, as private modules that ldconfig need not list).
install(TARGETS catalix_audio catalix_pictures catalix_video catalix_thumbs catalix_digests catalix_mime
  LIBRARY DESTINATION lib/catalix/modules)
install(FILES doc/cxhelp.html DESTINATION ${CATALIX_DATA_DIR})
install(FILES doc/catalix.1 doc/catalix-run.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/catalix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# "Open folder in Catalix" where file managers take it from a data file:
# Dolphin's service menus, Nemo's actions, and the file-manager actions that
# Caja and the Nautilus extension read.
install(FILES data/file-managers/catalix-open-folder.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus)
install(FILES data/file-managers/catalix.nemo_action
        DESTINATION ${CMAKE_INSTALL_DATADIR}/nemo/actions)
install(FILES data/file-managers/catalix-open-folder-action.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/file-manager/actions
        RENAME catalix-open-folder.desktop)

# The shell completions of catalix-run (src/cli makes them). zsh reads a
# system package's functions from vendor-completions on Debian, and those of
# any other prefix from site-functions.
set(CATALIX_COMPLETIONS_DIR ${CMAKE_BINARY_DIR}/completions)
install(FILES ${CATALIX_COMPLETIONS_DIR}/catalix-run
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${CATALIX_COMPLETIONS_DIR}/catalix-run.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(zsh_functions vendor-completions)
  else()
    set(zsh_functions site-functions)
  endif()
  file(INSTALL \"${CATALIX_COMPLETIONS_DIR}/_catalix-run\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/zsh/\${zsh_functions}\")")

# The AppStream metainfo, with the screenshots where they are published.
set(CATALIX_SCREENSHOTS_URL "" CACHE STRING
    "The web address where the files of doc/screenshots are published, for the metainfo")
set(CATALIX_RELEASE_DATE 2027-01-04)
set(CATALIX_METAINFO ${CMAKE_BINARY_DIR}/data/org.catalix.Catalix.metainfo.xml)
add_custom_command(
  OUTPUT ${CATALIX_METAINFO}
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/data/org.catalix.Catalix.metainfo.xml.in
          -DOUTPUT=${CATALIX_METAINFO} -DVERSION=${PROJECT_VERSION} -DDATE=${CATALIX_RELEASE_DATE}
          -DSCREENSHOTS_URL=${CATALIX_SCREENSHOTS_URL} -P ${CMAKE_SOURCE_DIR}/cmake/metainfo.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/data/org.catalix.Catalix.metainfo.xml.in
          ${CMAKE_SOURCE_DIR}/cmake/metainfo.cmake
  COMMENT "Making the AppStream metainfo")
add_custom_target(catalix_metainfo ALL DEPENDS ${CATALIX_METAINFO})
install(FILES ${CATALIX_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/catalix.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size IN LISTS CATALIX_ICON_SIZES)
  install(FILES data/icons/hicolor/${size}x${size}/apps/catalix.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES src/ui/icons/catalix.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CATALIX_EXAMPLE_PROJECTS} DESTINATION ${CATALIX_EXAMPLES_DIR})
install(FILES ${CATALIX_EXAMPLE_PROJECTS} DESTINATION ${CATALIX_DATA_DIR}/jobs)
install(PROGRAMS examples/make-sample-tree DESTINATION ${CATALIX_EXAMPLES_DIR})

# Installed straight onto a system (without the DESTDIR of staged and package
# builds), the desktop learns of the MIME type, .desktop file and icons at once.
install(CODE "set(CATALIX_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT cmake/refresh_desktop.cmake)

# The install into a temporary DESTDIR, checked file by file, and the
# installed catalix-run on the installed examples.
add_test(NAME install_test
  COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}
          ${PROJECT_VERSION} ${CATALIX_RELEASE_DATE})
