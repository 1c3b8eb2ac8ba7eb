# Hardening of the optimised builds, as Debian builds its packages: the checked variants of the
# C library's string and memory functions (_FORTIFY_SOURCE needs optimisation, so Debug builds
# go without), and every symbol bound at start-up so the relocation table can be made read-only
# (-z relro -z now).
set(ZT640_OPTIMISED_BUILD "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
# Sanitizer builds (the fuzz targets) leave the checked variants out: they would take the calls
# away from the address sanitizer's own, stricter checks.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  # The compiler may define _FORTIFY_SOURCE itself (Ubuntu's does): undefine it first, so that
  # -Werror sees no redefinition.
  add_compile_options("$<${ZT640_OPTIMISED_BUILD}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
add_link_options("$<${ZT640_OPTIMISED_BUILD}:-Wl,-z,relro;-Wl,-z,now>")
