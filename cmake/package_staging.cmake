# Run by cpack on its staging tree before it builds the package (CPACK_PRE_BUILD_SCRIPTS): adds
# what only the package holds and strips the programs.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})

# The programs without their symbols, the compiler's .comment and the .note section, as
# dh_strip leaves them.
foreach(program zt640 zt640-sim)
  execute_process(
    COMMAND ${CPACK_ZT640_STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded
            ${root}/${CPACK_ZT640_BINDIR}/${program}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot strip ${program}")
  endif()
endforeach()

# A native package's changelog is doc/<package>/changelog.gz; its entries are signed by the
# package's maintainer.
file(MAKE_DIRECTORY ${doc})
set(VERSION ${CPACK_PACKAGE_VERSION})
set(MAINTAINER ${CPACK_ZT640_MAINTAINER})
configure_file(${CPACK_ZT640_CHANGELOG} ${doc}/changelog @ONLY)
execute_process(COMMAND ${CPACK_ZT640_GZIP} -9 -n -f ${doc}/changelog RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot compress the changelog")
endif()

file(MAKE_DIRECTORY ${root}/share/lintian/overrides)
configure_file(${CPACK_ZT640_LINTIAN_OVERRIDES} ${root}/share/lintian/overrides/${CPACK_PACKAGE_NAME} COPYONLY)
