# Run by the `install` test (see install.cmake): installs the build into a scratch prefix and
# checks what landed there.
#   -DBUILD_DIR= -DWORK_DIR= -DSOURCE_DIR= -DBINDIR= -DDATADIR= -DMANDIR= -DHELP_FILES=(comma-separated)
#   -DDESKTOP_FILE_VALIDATE= -DGZIP=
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
  ${MANDIR}/man1/zt640.1.gz
  ${MANDIR}/man1/zt640-sim.1.gz)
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

# The menu entry, started as a desktop starts it (its Exec line, in the home directory) by a new
# user: the panel's files go to the data folder, and the home directory holds nothing else.
# The simulated radio spares the first start's port dialog, and the screenshot ends the run
# through the panel's own shutdown, which saves the settings.
file(STRINGS ${desktop} exec_line REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" exec_line "${exec_line}")
if(exec_line MATCHES "[\"'\\%$]")
  message(FATAL_ERROR "the Exec line '${exec_line}' quotes or expands: teach this check to unquote it")
endif()
separate_arguments(exec_args UNIX_COMMAND "${exec_line}")
set(home ${WORK_DIR}/home)
set(data ${home}/.local/share/zt640)
file(MAKE_DIRECTORY ${home} ${WORK_DIR}/runtime)
file(CHMOD ${WORK_DIR}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME --unset=XDG_CACHE_HOME
          --unset=XDG_STATE_HOME HOME=${home} XDG_RUNTIME_DIR=${WORK_DIR}/runtime
          PATH=${prefix}/${BINDIR}:$ENV{PATH}
          ${exec_args} --simulate --screenshot shot.png --after 0
  WORKING_DIRECTORY ${home} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "'${exec_line}' from the menu entry failed (${rc}):\n${out}")
endif()
foreach(name ZT640.CFG ZTMEM.CFG ZTRAM.CFG shot.png ${HELP_FILES})
  if(NOT EXISTS ${data}/${name})
    message(FATAL_ERROR "'${exec_line}' left no ${name} in ${data}:\n${out}")
  endif()
endforeach()
file(GLOB_RECURSE in_home LIST_DIRECTORIES true RELATIVE ${home} ${home}/*)
list(FILTER in_home EXCLUDE REGEX "^(\\.local|\\.local/share|\\.local/share/zt640(/.*)?)$")
if(in_home)
  message(FATAL_ERROR "'${exec_line}' left in the home directory: ${in_home}")
endif()

# Each program's --help names the options its manual page describes, and no others.
function(option_names text out)
  string(REGEX MATCHALL "(^|[ ,])--?[a-z][a-z-]*" names "${text}")
  list(TRANSFORM names REPLACE "^[ ,]" "")
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()
foreach(program zt640 zt640-sim)
  execute_process(COMMAND ${prefix}/${BINDIR}/${program} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc
                  TIMEOUT 10)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${program} --help failed (${rc})")
  endif()
  # The option column of the usage text: lines that begin with an option, up to the description.
  set(column "")
  string(REPLACE "\n" ";" lines "${help}")
  foreach(line ${lines})
    if(line MATCHES "^  (-[^ ,]+( [A-Z.]+)?(, -[^ ]+( [A-Z.]+)?)?)")
      string(APPEND column " ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  option_names("${column}" from_help)

  # The tags of the OPTIONS section of the installed page: the line after each .TP.
  execute_process(COMMAND ${GZIP} -dc ${prefix}/${MANDIR}/man1/${program}.1.gz OUTPUT_VARIABLE page)
  string(FIND "${page}" "\n.SH OPTIONS\n" from)
  if(from LESS 0)
    message(FATAL_ERROR "the manual page of ${program} has no OPTIONS section")
  endif()
  string(SUBSTRING "${page}" ${from} -1 page)
  string(SUBSTRING "${page}" 1 -1 page)
  string(FIND "${page}" "\n.SH " to)
  string(SUBSTRING "${page}" 0 ${to} page)
  string(REGEX MATCHALL "\n\\.TP\n[^\n]*" tags "${page}")
  string(REPLACE "\\" "" tags "${tags}")
  string(REPLACE ";" " " tags "${tags}")
  option_names("${tags}" from_page)
  if(NOT from_help OR NOT from_help STREQUAL from_page)
    message(FATAL_ERROR "${program}: --help lists '${from_help}', the manual page '${from_page}'")
  endif()
endforeach()
