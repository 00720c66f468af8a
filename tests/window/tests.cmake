# Real-window tests: the SDL backend on a private X server that each test starts itself
# (with_xvfb.sh), driven with xdotool. Labelled `window`.
find_package(X11 REQUIRED)
add_executable(test_window ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/x_session.cpp)
target_link_libraries(test_window PRIVATE GTest::gtest GTest::gtest_main X11::X11)
kalvedo_link(test_window kalvedo_window)

set(window_runner ${CMAKE_CURRENT_LIST_DIR}/with_xvfb.sh)
set(window_tests
  Window.OpensTwiceTheSizeTitledKalvedo
  Window.TitleChangesReachTheWindow
  Window.ScreenshotShowsTheFramebufferWithThePointerComposed
  Window.PollingAloneKeepsPresentingDuringAComputation
  Window.SdlCallsRunWithTheTrapsMasked
  Window.PressesArriveAtFramebufferPositions
  Window.LetterboxedAfterAResize
  Window.ShrunkBelowTheFrameItShowsTheWholeFrame
  Window.WheelStepsArriveAtThePointer
  Window.KeysGiveTheirCodes
  Window.ReadKeySleepsUntilTheKeyComes
  Window.F12StandsInForScrollLock
  Window.ShiftAltAndCapsLockStates
  Window.ClosingTheWindowMakesEveryKeyReadEsc
  NoGraphics.OffscreenAndDummyDriversCountAsNoDisplay
  NoGraphics.SoftwareFallbackOpens)
foreach(name ${window_tests})
  add_test(NAME window.${name} COMMAND ${window_runner} $<TARGET_FILE:test_window> --gtest_filter=${name})
endforeach()
# No display at all: no X server for this one.
add_test(NAME window.NoGraphics.WithoutADisplayStartGraphicsPrintsTheMessageAndEnds8AtOnce
         COMMAND test_window --gtest_filter=NoGraphics.WithoutADisplayStartGraphicsPrintsTheMessageAndEnds8AtOnce)
# The designer itself: status 8 without a display, and a window that Esc closes in order.
add_test(NAME window.KalvedoWithoutADisplayEnds8 COMMAND ${CMAKE_CURRENT_LIST_DIR}/kalvedo_no_display.sh $<TARGET_FILE:kalvedo>)
add_test(NAME window.KalvedoOpensAndEscEnds
         COMMAND ${window_runner} ${CMAKE_CURRENT_LIST_DIR}/kalvedo_window.sh $<TARGET_FILE:kalvedo>)
# The X server killed under a drawing designer: crash.str holds the corners (its own server).
add_test(NAME window.LostDisplayWritesTheCrashSave COMMAND ${CMAKE_CURRENT_LIST_DIR}/lost_display.sh $<TARGET_FILE:kalvedo>)
list(TRANSFORM window_tests PREPEND window.)
set_tests_properties(${window_tests} window.NoGraphics.WithoutADisplayStartGraphicsPrintsTheMessageAndEnds8AtOnce
  window.KalvedoWithoutADisplayEnds8 window.KalvedoOpensAndEscEnds window.LostDisplayWritesTheCrashSave
  PROPERTIES LABELS window TIMEOUT 120
             ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
