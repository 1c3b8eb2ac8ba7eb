# Run by the `install` test (see install.cmake): installs the build into a scratch prefix and
# checks what landed there.
#   -DBUILD_DIR= -DWORK_DIR= -DSOURCE_DIR= -DBINDIR= -DDATADIR= -DMANDIR= -DHELP_FILES=(comma-separated)
#   -DDESKTOP_FILE_VALIDATE=
string(REPLACE "," ";" HELP_FILES "${HELP_FILES}")
set(prefix ${WORK_DIR}/prefix)
set(rundir ${WORK_DIR}/run)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${rundir})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

# Exactly these files, nothing more: no test programs, benchmarks, libraries or headers.
set(expected
  ${BINDIR}/zt640
  ${BINDIR}/zt640-sim
  ${DATADIR}/applications/zt640.desktop
  ${DATADIR}/icons/hicolor/64x64/apps/zt640.png
  ${DATADIR}/icons/hicolor/scalable/apps/zt640.svg
  ${MANDIR}/man1/zt640.1.gz)
foreach(name ${HELP_FILES})
  list(APPEND expected ${DATADIR}/zt640/${name})
endforeach()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
set(missing ${expected})
list(REMOVE_ITEM missing ${installed})
set(extra ${installed})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
  message(FATAL_ERROR "install tree differs:\n  missing: ${missing}\n  unexpected: ${extra}")
endif()

foreach(name ${HELP_FILES})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                          ${SOURCE_DIR}/share/${name} ${prefix}/${DATADIR}/zt640/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "installed ${name} is not the one in share/")
  endif()
endforeach()

# The PNG icon: PNG signature, then the IHDR chunk with width and height 64.
file(READ ${prefix}/${DATADIR}/icons/hicolor/64x64/apps/zt640.png png LIMIT 24 HEX)
if(NOT png MATCHES "^89504e470d0a1a0a0000000d49484452(........)(........)$")
  message(FATAL_ERROR "zt640.png is not a PNG file: ${png}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL "00000040" OR NOT CMAKE_MATCH_2 STREQUAL "00000040")
  message(FATAL_ERROR "zt640.png is not 64x64 (IHDR width ${CMAKE_MATCH_1}, height ${CMAKE_MATCH_2})")
endif()

# The desktop entry is valid and names what was installed.
set(desktop ${prefix}/${DATADIR}/applications/zt640.desktop)
if(NOT DESKTOP_FILE_VALIDATE)
  message(FATAL_ERROR "desktop-file-validate not found (Debian: desktop-file-utils, "
                      "which scripts/install-deps installs)")
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate rejects zt640.desktop:\n${out}")
endif()
file(STRINGS ${desktop} exec REGEX "^Exec=")
file(STRINGS ${desktop} icon REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec "${exec}")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
if(NOT EXISTS ${prefix}/${BINDIR}/${exec})
  message(FATAL_ERROR "zt640.desktop starts '${exec}', which is not installed in ${BINDIR}")
endif()
if(NOT EXISTS ${prefix}/${DATADIR}/icons/hicolor/scalable/apps/${icon}.svg)
  message(FATAL_ERROR "zt640.desktop names icon '${icon}', which is not installed")
endif()

# The installed panel, started in an empty directory, finds the help files from where it was
# installed and copies them in.
execute_process(COMMAND ${prefix}/${BINDIR}/zt640 --simulate --screenshot shot.png --after 0
                WORKING_DIRECTORY ${rundir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out
                TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed zt640 failed (${rc}):\n${out}")
endif()
if(NOT EXISTS ${rundir}/shot.png)
  message(FATAL_ERROR "the installed zt640 wrote no screenshot:\n${out}")
endif()
foreach(name ${HELP_FILES})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                          ${prefix}/${DATADIR}/zt640/${name} ${rundir}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "the installed zt640 did not copy ${name} into its working directory")
  endif()
endforeach()
