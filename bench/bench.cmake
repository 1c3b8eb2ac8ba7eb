# Benchmarks: the panel's hot paths on Google Benchmark, and the bare Qt window the idle
# figures are compared against. `make bench` builds them and runs bench/run.
find_package(benchmark REQUIRED)

add_executable(zt640_bench
  ${CMAKE_SOURCE_DIR}/bench/bench_main.cpp
  ${CMAKE_SOURCE_DIR}/bench/panel_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/sweep_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/files_bench.cpp)
target_include_directories(zt640_bench PRIVATE ${CMAKE_SOURCE_DIR}/bench ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(zt640_bench PRIVATE zt640_testsupport benchmark::benchmark)

# A window with a menu bar whose whole client area is repainted 20 times a second.
add_executable(zt640_bench_qt_window ${CMAKE_SOURCE_DIR}/bench/qt_reference_window.cpp)
target_link_libraries(zt640_bench_qt_window PRIVATE Qt6::Widgets)

# The acknowledgement window over a slow network: the panel through ser2net and a delaying relay.
add_executable(zt640_bench_remote_latency ${CMAKE_SOURCE_DIR}/bench/remote_latency.cpp)
target_include_directories(zt640_bench_remote_latency PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(zt640_bench_remote_latency PRIVATE zt640_testsupport)

# The longest event-loop stall while the panel sweeps the band against the simulator.
add_executable(zt640_bench_sweep_stall ${CMAKE_SOURCE_DIR}/bench/sweep_stall.cpp)
target_include_directories(zt640_bench_sweep_stall PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(zt640_bench_sweep_stall PRIVATE zt640_testsupport)
