# `make package`: a Debian package of what `cmake --install` puts under /usr,
# made by CPack, its dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME catalix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn a directory tree into file lists, indexes and play lists")
# The long description below the summary line; CPack indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Catalix walks a folder, or a whole folder tree, and writes a text list of
what it finds, one line per file and folder, made from templates whose tags
stand for the facts of each entry: name, path, size and date, the tags and
length of a recording, the size and date taken of a picture. It makes plain
file lists, an HTML index in every folder, picture galleries and M3U8 play
lists.

The window (catalix) holds every setting of a job, with a live preview of
the list; catalix-run runs a saved project, or a job given by its options,
from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CATALIX_PACKAGE_MAINTAINER "" CACHE STRING
    "The Maintainer of the Debian package; empty: DEBFULLNAME <DEBEMAIL> when cpack runs")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CATALIX_PACKAGE_MAINTAINER}")
configure_file(cmake/package_config.cmake.in ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/debian_docs.cmake)
include(CPack)

# The package made as `make package` makes it, checked file by file, by
# lintian, and by dpkg in an empty root.
add_test(NAME package_test
  COMMAND ${CMAKE_SOURCE_DIR}/tests/package/package_test ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(package_test PROPERTIES TIMEOUT 300)
