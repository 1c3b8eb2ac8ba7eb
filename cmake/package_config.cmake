# Read by cpack before it builds the package (CPACK_PROJECT_CONFIG_FILE): the Maintainer field.
if(CPACK_ZT640_MAINTAINER STREQUAL "")
  if("$ENV{DEBFULLNAME}" STREQUAL "" OR "$ENV{DEBEMAIL}" STREQUAL "")
    message(FATAL_ERROR
      "The package needs a maintainer: configure with -DZT640_PACKAGE_MAINTAINER=\"Name <address>\" "
      "or set DEBFULLNAME and DEBEMAIL.")
  endif()
  set(CPACK_ZT640_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(CPACK_PACKAGE_CONTACT "${CPACK_ZT640_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_ZT640_MAINTAINER}")
