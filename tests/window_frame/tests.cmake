# The designer in a real window: the kalvedo binary on a private X server (with_xvfb.sh of
# tests/window), driven with xdotool. Labelled `window`.
find_package(X11 REQUIRED)
add_executable(test_window_frame ${CMAKE_CURRENT_LIST_DIR}/frame_window_test.cpp ${CMAKE_SOURCE_DIR}/tests/window/x_session.cpp)
target_link_libraries(test_window_frame PRIVATE GTest::gtest GTest::gtest_main X11::X11)
target_compile_definitions(test_window_frame PRIVATE KALVEDO_BINARY="$<TARGET_FILE:kalvedo>")
add_dependencies(test_window_frame kalvedo)

set(frame_window_tests
  Designer.KrokClickAndOrtoKeySwitchTheirDiscsAndEscEndsWithStatus0
  Designer.TheIdleDesignerSleeps
  Designer.TheExitButtonEndsWithStatus0
  Designer.ClosingTheWindowEndsWithStatus0
  Designer.OnlyArgumentOneSwitchesTheCaptionsToEnglish)
foreach(name ${frame_window_tests})
  add_test(NAME window_frame.${name}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/window/with_xvfb.sh $<TARGET_FILE:test_window_frame> --gtest_filter=${name})
endforeach()
list(TRANSFORM frame_window_tests PREPEND window_frame.)
set_tests_properties(${frame_window_tests} PROPERTIES LABELS window TIMEOUT 120
                     ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
