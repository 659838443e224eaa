# Makes the AppStream metainfo from its template:
#   cmake -DTEMPLATE=... -DOUTPUT=... -DVERSION=... -DDATE=... [-DSCREENSHOTS_URL=...] -P metainfo.cmake
# The screenshots are the files of doc/screenshots at SCREENSHOTS_URL, where
# the package's maker publishes them; a metainfo may only name them by a web
# address. Without one, the screenshots are left out.
file(READ ${TEMPLATE} text)
if(SCREENSHOTS_URL)
  string(REGEX REPLACE "/+$" "" SCREENSHOTS_URL "${SCREENSHOTS_URL}")
  string(REPLACE "@CATALIX_SCREENSHOTS_URL@" "${SCREENSHOTS_URL}" text "${text}")
else()
  string(REGEX REPLACE "  <screenshots>.*</screenshots>\n" "" text "${text}")
endif()
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" text "${text}")
string(REPLACE "@CATALIX_RELEASE_DATE@" "${DATE}" text "${text}")
file(WRITE ${OUTPUT} "${text}")
