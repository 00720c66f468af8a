# window_messages: the designer in a real window on a private X server (with_xvfb.sh of
# tests/window) says on its message line what it says in words: the hint after the first
# corner, gone with the next action, and a broken file's refusal, the outline on the screen as
# it was. The line's pixels come from the headless designer driven the same way. Labelled
# `window`. Only in a build with the designer.
if(NOT KALVEDO_DESIGNER)
  return()
endif()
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
