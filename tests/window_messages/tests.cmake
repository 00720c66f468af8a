# window_messages: the designer in a real window on a private X server (with_xvfb.sh), driven
# with xdotool: the message line shows on the screenshot and goes with the next action, and a
# broken slot file is refused with the outline kept. Labelled `window`. Skipped (exit 77)
# where xdotool or ImageMagick is missing.
if(NOT KALVEDO_DESIGNER)
  return()
endif()
foreach(case message_line broken_file)
  add_test(NAME window_messages.${case}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/window/with_xvfb.sh bash ${CMAKE_CURRENT_LIST_DIR}/window_messages.sh
                   $<TARGET_FILE:kalvedo> ${CMAKE_CURRENT_BINARY_DIR}/window_messages ${case})
  set_tests_properties(window_messages.${case} PROPERTIES LABELS window SKIP_RETURN_CODE 77 TIMEOUT 120
                       ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endforeach()

# The same two, the line's pixels compared with the headless designer driven the same way.
find_package(X11 REQUIRED)
add_executable(test_window_messages ${CMAKE_CURRENT_LIST_DIR}/messages_window_test.cpp
               ${CMAKE_SOURCE_DIR}/tests/window/x_session.cpp ${support_sources})
kalvedo_link(test_window_messages kalvedo_headless)
target_link_libraries(test_window_messages PRIVATE GTest::gtest GTest::gtest_main X11::X11)
target_compile_definitions(test_window_messages PRIVATE KALVEDO_BINARY="$<TARGET_FILE:kalvedo>"
                           KALVEDO_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
add_dependencies(test_window_messages kalvedo)
foreach(case FirstCornerHintShownAndGoneWithTheNextCorner BrokenFileRefusedOnScreenWithTheOutlineKept)
  add_test(NAME window_messages.${case}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/window/with_xvfb.sh $<TARGET_FILE:test_window_messages>
                   --gtest_filter=MessagesWindow.${case})
  set_tests_properties(window_messages.${case} PROPERTIES LABELS window TIMEOUT 120
                       ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endforeach()
