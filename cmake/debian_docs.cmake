# Run by CPack on the Debian package's tree before it packs it: what Debian
# asks of a package besides the installed files, the copyright and the
# changelog in its documentation folder, and manual pages compressed with
# gzip -9n. `make install` leaves the pages as they are.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/catalix")
file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${CATALIX_SOURCE_DIR}/data/copyright" "${doc}/copyright")
# The date of the build, or SOURCE_DATE_EPOCH's for a reproducible one.
string(TIMESTAMP built "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${doc}/changelog" "catalix (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * Catalix ${CPACK_PACKAGE_VERSION}.

 -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${built}
")
file(GLOB pages "${root}/share/man/man1/*.1")
foreach(file IN ITEMS "${doc}/changelog" ${pages})
  execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
