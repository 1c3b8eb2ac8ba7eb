# Run by the `package` test (see install.cmake): builds the Debian package from this build with
# cpack, in a directory of its own, and checks it with lintian.
#   -DBUILD_DIR= -DWORK_DIR= -DBUILD_TYPE=
# Packages are made from the optimised builds, the only ones built hardened.
if(NOT BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  message("SKIPPED: the package is made from an optimised build, this one is '${BUILD_TYPE}'")
  return()
endif()
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message("SKIPPED: lintian is not installed (scripts/install-deps installs it)")
  return()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# A maintainer as a packager gives one, unless the build names its own.
set(maintainer_name "zt640 package check")
set(maintainer_mail "package-check@zt640.invalid")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DEBFULLNAME=${maintainer_name} DEBEMAIL=${maintainer_mail}
          cpack --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${WORK_DIR}
  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB deb ${WORK_DIR}/*.deb)
if(NOT rc EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}")
endif()

execute_process(COMMAND dpkg-deb --field ${deb} Maintainer OUTPUT_VARIABLE field
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(STRINGS ${BUILD_DIR}/CMakeCache.txt configured REGEX "^ZT640_PACKAGE_MAINTAINER:")
string(REGEX REPLACE "^[^=]*=" "" configured "${configured}")
if(configured STREQUAL "")
  set(configured "${maintainer_name} <${maintainer_mail}>")
endif()
if(NOT field STREQUAL configured)
  message(FATAL_ERROR "Maintainer is '${field}', not '${configured}'")
endif()

# Errors, warnings and the informational tags: the only one left is the missing copyright
# file, for as long as the project has no licence to put in it.
execute_process(COMMAND ${LINTIAN} --display-info ${deb}
                RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE err)
string(REGEX MATCHALL "(^|\n)[A-Z]: [^\n]*" tags "${report}")
list(FILTER tags EXCLUDE REGEX "^\n?E: zt640: no-copyright-file$")
if(tags)
  string(REPLACE ";" "" tags "${tags}")
  message(FATAL_ERROR "lintian reports:${tags}")
endif()
if(NOT report MATCHES "no-copyright-file")
  message(FATAL_ERROR "lintian did not run as expected (${rc}):\n${report}${err}")
endif()
