# Install layout and the Debian package.
#
# `cmake --install` puts the panel and the simulator in bin and the help and guide files in
# share/zt640, which is where the program looks for them next to its own directory
# (<bindir>/../share/zt640). The desktop entry, the icons and the manual page go where desktops
# and man find them. `make package` wraps the same tree in a .deb with cpack.
#
# Only the two programs and the files below are installed: the libraries are static, the tests
# and benchmarks have no install rules, and GoogleTest comes from the system (find_package), so
# none of its own install rules take part.
include(GNUInstallDirs)

find_program(ZT640_RSVG_CONVERT rsvg-convert)
if(NOT ZT640_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: it draws the PNG icon (Debian: librsvg2-bin, "
                      "which scripts/install-deps installs)")
endif()
find_program(ZT640_GZIP gzip REQUIRED)
find_program(ZT640_DESKTOP_FILE_VALIDATE desktop-file-validate)

set(ZT640_PACKAGING_SRC ${CMAKE_SOURCE_DIR}/packaging)
set(ZT640_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${ZT640_PACKAGING_OUT})

# The 64x64 PNG is drawn from the SVG, so the two icons cannot drift apart.
add_custom_command(
  OUTPUT ${ZT640_PACKAGING_OUT}/zt640.png
  COMMAND ${ZT640_RSVG_CONVERT} --width 64 --height 64 --output ${ZT640_PACKAGING_OUT}/zt640.png
          ${ZT640_PACKAGING_SRC}/zt640.svg
  DEPENDS ${ZT640_PACKAGING_SRC}/zt640.svg
  COMMENT "Drawing the 64x64 icon"
  VERBATIM)

# The manual pages carry the program's version and are installed compressed, as Debian has them.
set(ZT640_MANUAL_PAGES zt640.1 zt640-sim.1)
set(ZT640_MANUAL_PAGES_GZ)
foreach(page ${ZT640_MANUAL_PAGES})
  configure_file(${ZT640_PACKAGING_SRC}/${page} ${ZT640_PACKAGING_OUT}/${page} @ONLY)
  add_custom_command(
    OUTPUT ${ZT640_PACKAGING_OUT}/${page}.gz
    COMMAND ${ZT640_GZIP} -9 -n -f -k ${page}
    DEPENDS ${ZT640_PACKAGING_OUT}/${page}
    WORKING_DIRECTORY ${ZT640_PACKAGING_OUT}
    VERBATIM)
  list(APPEND ZT640_MANUAL_PAGES_GZ ${ZT640_PACKAGING_OUT}/${page}.gz)
endforeach()

add_custom_target(zt640_packaging_files ALL
  DEPENDS ${ZT640_PACKAGING_OUT}/zt640.png ${ZT640_MANUAL_PAGES_GZ})

set(ZT640_HELP_FILES ZT640.TXT ZT640.MAN ZT640.LST)
list(TRANSFORM ZT640_HELP_FILES PREPEND ${CMAKE_SOURCE_DIR}/share/ OUTPUT_VARIABLE ZT640_HELP_PATHS)

install(TARGETS zt640 zt640-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ZT640_HELP_PATHS} DESTINATION ${CMAKE_INSTALL_DATADIR}/zt640)
install(FILES ${ZT640_PACKAGING_SRC}/zt640.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZT640_PACKAGING_SRC}/zt640.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ZT640_PACKAGING_OUT}/zt640.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES ${ZT640_MANUAL_PAGES_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

string(REPLACE ";" "," ZT640_HELP_LIST "${ZT640_HELP_FILES}")
# Installs this build into a scratch prefix and checks the tree file by file, the desktop entry,
# the icon, and that the installed panel finds its help files from where it was installed.
add_test(NAME install
  COMMAND ${CMAKE_COMMAND}
    -DBUILD_DIR=${CMAKE_BINARY_DIR}
    -DWORK_DIR=${CMAKE_BINARY_DIR}/install-check
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DBINDIR=${CMAKE_INSTALL_BINDIR}
    -DDATADIR=${CMAKE_INSTALL_DATADIR}
    -DMANDIR=${CMAKE_INSTALL_MANDIR}
    -DHELP_FILES=${ZT640_HELP_LIST}
    -DDESKTOP_FILE_VALIDATE=${ZT640_DESKTOP_FILE_VALIDATE}
    -DGZIP=${ZT640_GZIP}
    -P ${CMAKE_SOURCE_DIR}/cmake/check_install.cmake)
set_tests_properties(install PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)

# Checks the Debian package as Debian would: builds it with cpack in a directory of its own and
# runs lintian on it (skipped when lintian is not installed).
add_test(NAME package
  COMMAND ${CMAKE_COMMAND}
    -DBUILD_DIR=${CMAKE_BINARY_DIR}
    -DWORK_DIR=${CMAKE_BINARY_DIR}/package-check
    -DBUILD_TYPE=$<CONFIG>
    -P ${CMAKE_SOURCE_DIR}/cmake/check_package.cmake)
set_tests_properties(package PROPERTIES TIMEOUT 120 SKIP_REGULAR_EXPRESSION "SKIPPED:")

# The Debian package: `make package` (cpack -G DEB in the build directory).
#
# The Maintainer field names whoever builds the package: this variable, or else DEBFULLNAME and
# DEBEMAIL (as dch takes them) when cpack runs. A package without a real address is not built.
set(ZT640_PACKAGE_MAINTAINER "" CACHE STRING
    "Maintainer field of the Debian package, \"Name <address>\" (empty: DEBFULLNAME <DEBEMAIL>)")
# Build directories made before kept the former placeholder, which no mail reaches.
if(ZT640_PACKAGE_MAINTAINER STREQUAL "zt640 developers <zt640@localhost>")
  set_property(CACHE ZT640_PACKAGE_MAINTAINER PROPERTY VALUE "")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zt640)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "zt640 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "operating panel for the ZT640R HF transceiver")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# At most 80 columns a line: lintian (and apt show on a terminal) want them that way.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"The ZT640R is a computer-controlled HF transceiver with no front panel of its
own. zt640 is that front panel, a Qt 6 desktop program: it tunes the radio,
sets its filters and transmit/receive options, shows its meters, keeps memories
and function-key settings, sweeps a band, reads antenna impedance, sends CW and
logs contacts, over a serial line at 9600 baud.

The package also holds zt640-sim, a simulator of the radio on a
pseudo-terminal, so the panel can be tried without a radio (zt640 --simulate).")

# What only the package holds, added to cpack's staging tree (cmake/package_staging.cmake):
# the Debian changelog, lintian's overrides, and the programs stripped as dh_strip strips them.
# The maintainer is settled when cpack runs (cmake/package_config.cmake).
set(CPACK_ZT640_MAINTAINER "${ZT640_PACKAGE_MAINTAINER}")
set(CPACK_ZT640_CHANGELOG ${ZT640_PACKAGING_SRC}/changelog)
set(CPACK_ZT640_LINTIAN_OVERRIDES ${ZT640_PACKAGING_SRC}/lintian-overrides)
set(CPACK_ZT640_STRIP ${CMAKE_STRIP})
set(CPACK_ZT640_GZIP ${ZT640_GZIP})
set(CPACK_ZT640_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package_config.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_staging.cmake)

include(CPack)
