# window_czech: the designer in a real window on a private X server (with_xvfb.sh of
# tests/window) shows the F1 key table in Czech; on the screenshot each accent lies over its
# letter. The texts and their places come from the headless designer driven the same way.
# Labelled `window`. Only in a build with the designer.
if(NOT KALVEDO_DESIGNER)
  return()
endif()
find_package(X11 REQUIRED)
add_executable(test_window_czech ${CMAKE_CURRENT_LIST_DIR}/czech_window_test.cpp
               ${CMAKE_SOURCE_DIR}/tests/window/x_session.cpp ${support_sources})
kalvedo_link(test_window_czech kalvedo_headless)
target_link_libraries(test_window_czech PRIVATE GTest::gtest GTest::gtest_main X11::X11)
target_compile_definitions(test_window_czech PRIVATE KALVEDO_BINARY="$<TARGET_FILE:kalvedo>"
                           KALVEDO_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
add_dependencies(test_window_czech kalvedo)
add_test(NAME window_czech.KeyTableAccentsOverTheirLetters
         COMMAND ${CMAKE_SOURCE_DIR}/tests/window/with_xvfb.sh $<TARGET_FILE:test_window_czech>)
set_tests_properties(window_czech.KeyTableAccentsOverTheirLetters PROPERTIES LABELS window TIMEOUT 120
                     ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
