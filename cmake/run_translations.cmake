# catalix-run's messages in other languages, through gettext: po/LANG.po is
# compiled by msgfmt into share/locale/LANG/LC_MESSAGES/catalix-run.mo, beside
# the programs of the build (build/share/locale, found from build/bin as
# ../share/locale) and under the prefix once installed. xgettext makes the
# template of the texts, build/po/catalix-run.pot, from the sources of src/cli.
find_program(MSGFMT msgfmt REQUIRED)
find_program(XGETTEXT xgettext REQUIRED)
find_program(MSGMERGE msgmerge REQUIRED)
find_program(MSGATTRIB msgattrib REQUIRED)

set(CATALIX_RUN_DOMAIN catalix-run)
set(CATALIX_RUN_PO_DIR ${CMAKE_SOURCE_DIR}/po)
file(GLOB CATALIX_RUN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/cli/*.cpp)
list(FILTER CATALIX_RUN_SOURCES EXCLUDE REGEX "_test\\.cpp$")
set(CATALIX_RUN_POT ${CMAKE_BINARY_DIR}/po/${CATALIX_RUN_DOMAIN}.pot)
# The keywords of cli/translation.h.
set(CATALIX_RUN_XGETTEXT ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword=Tr
    --keyword=TrNoop --keyword=TrPlural:1,2 --add-comments=Translators: --no-location
    --package-name=catalix-run --package-version=${PROJECT_VERSION})

list(JOIN CATALIX_RUN_XGETTEXT " " CATALIX_RUN_XGETTEXT_LINE)
list(JOIN CATALIX_RUN_SOURCES " " CATALIX_RUN_SOURCES_LINE)

add_custom_command(
  OUTPUT ${CATALIX_RUN_POT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
  COMMAND ${CATALIX_RUN_XGETTEXT} -o ${CATALIX_RUN_POT} ${CATALIX_RUN_SOURCES}
  DEPENDS ${CATALIX_RUN_SOURCES}
  COMMENT "Making the template of catalix-run's texts")

file(RELATIVE_PATH CATALIX_LOCALEDIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LOCALEDIR})
set(CATALIX_BUILD_LOCALEDIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${CATALIX_LOCALEDIR_FROM_BINDIR})

file(GLOB CATALIX_RUN_PO_FILES CONFIGURE_DEPENDS ${CATALIX_RUN_PO_DIR}/*.po)
set(CATALIX_RUN_MO_FILES)
foreach(po IN LISTS CATALIX_RUN_PO_FILES)
  get_filename_component(lang ${po} NAME_WE)
  set(mo ${CATALIX_BUILD_LOCALEDIR}/${lang}/LC_MESSAGES/${CATALIX_RUN_DOMAIN}.mo)
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CATALIX_BUILD_LOCALEDIR}/${lang}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling catalix-run's ${lang} messages")
  list(APPEND CATALIX_RUN_MO_FILES ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(catalix_run_translations ALL DEPENDS ${CATALIX_RUN_MO_FILES} ${CATALIX_RUN_POT})
