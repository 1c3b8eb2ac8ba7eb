# The screen-reader probe: the real panel on a session bus of its own with the accessibility
# bus, walked and driven through AT-SPI by the system's Python (it carries gi and pyatspi;
# scripts/install-deps installs them).
add_test(NAME accessibility_probe
  COMMAND dbus-run-session -- /usr/bin/python3
    ${CMAKE_SOURCE_DIR}/tests/accessibility/panel_probe.py $<TARGET_FILE:zt640> $<TARGET_FILE:zt640-sim>)
set_tests_properties(accessibility_probe PROPERTIES TIMEOUT 120)

# What the real Orca says for each key: Orca, a speech server whose voice writes what it is
# given to a file, the panel and the simulator, all on a display and a session bus of their
# own. Skipped (code 77, with the reason) only where Orca cannot run at all.
add_test(NAME orca_speech
  COMMAND dbus-run-session -- /usr/bin/python3
    ${CMAKE_SOURCE_DIR}/tests/accessibility/orca_speech.py $<TARGET_FILE:zt640> $<TARGET_FILE:zt640-sim>)
set_tests_properties(orca_speech PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77)
