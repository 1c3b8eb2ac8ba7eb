# The screen-reader probe: the real panel on a session bus of its own with the accessibility
# bus, walked and driven through AT-SPI by the system's Python (it carries gi and pyatspi;
# scripts/install-deps installs them).
add_test(NAME accessibility_probe
  COMMAND dbus-run-session -- /usr/bin/python3
    ${CMAKE_SOURCE_DIR}/tests/accessibility/panel_probe.py $<TARGET_FILE:zt640> $<TARGET_FILE:zt640-sim>)
set_tests_properties(accessibility_probe PROPERTIES TIMEOUT 120)
