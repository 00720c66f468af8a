# window_drawing: the designer in a real window on a private X server (with_xvfb.sh), driven
# with xdotool; a screenshot shows what the clicks drew. Labelled `window`. Skipped (exit 77)
# where xdotool or ImageMagick is missing.
foreach(case rectangle corner_move esc_move drag_move halfway_close view3d typed_house)
  add_test(NAME window_drawing.${case}
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/../window/with_xvfb.sh bash ${CMAKE_CURRENT_LIST_DIR}/window_drawing.sh
                   $<TARGET_FILE:kalvedo> ${CMAKE_CURRENT_BINARY_DIR}/window_drawing ${case} $<TARGET_FILE:kalvedo-solve>)
  set_tests_properties(window_drawing.${case} PROPERTIES LABELS window SKIP_RETURN_CODE 77 TIMEOUT 120
                       ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endforeach()
