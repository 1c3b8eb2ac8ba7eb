# libFuzzer targets, one per parser of outside input. Only a clang build gets them; the libraries
# of that build carry -fsanitize=fuzzer-no-link,address (see tests/fuzz/run).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  foreach(src ${FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
    target_link_libraries(${name} PRIVATE zt640_core)
    if(name STREQUAL "telemetry_tick_fuzz")
      # The window itself, on the test platform's scripted radio line.
      target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/scripted_serial.cpp
                                     ${CMAKE_SOURCE_DIR}/tests/support/recording_platform.cpp)
      target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    endif()
  endforeach()
endif()
