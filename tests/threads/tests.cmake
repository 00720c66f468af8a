# threads: solves and model builds on several threads at once against the same work done one
# after the other; labelled `threads`, which the ThreadSanitizer build of scripts/test.sh runs
# (ctest -L threads). The program links the model alone (which brings the solver and the
# foundation), as any program embedding the engine would.
#
# The model's part builds against the model's builder object (RoofModelBuilder in
# model/roof_model.h, with the exports' ExportOptions); it is compiled in once the model has them.
find_package(Threads REQUIRED)
set(threads_sources ${CMAKE_CURRENT_LIST_DIR}/concurrent_solves.cpp)
kalvedo_source_has(model_builder model/roof_model.h "struct RoofModelBuilder")
kalvedo_source_has(export_options model/roof_export.h "struct ExportOptions")
if(model_builder AND export_options)
  list(APPEND threads_sources ${CMAKE_CURRENT_LIST_DIR}/concurrent_models.cpp)
else()
  message(STATUS "test_threads: the model has no builder object yet; its solves only")
endif()
add_executable(test_threads ${threads_sources})
target_link_libraries(test_threads PRIVATE kalvedo_model GTest::gtest GTest::gtest_main Threads::Threads)
# While the engine's entry still runs over the engine's process-wide state (its scratch an
# empty struct), two solves at once collide: the cases on several threads skip, saying so.
kalvedo_source_has(solver_shares_state solver/roof_solve.cpp "^struct EngineState {};")
if(solver_shares_state)
  message(STATUS "test_threads: the solver still keeps its state in the process; its cases on several threads skip")
  target_compile_definitions(test_threads PRIVATE KALVEDO_SOLVER_KEEPS_PROCESS_STATE=1)
endif()
gtest_discover_tests(test_threads DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                     PROPERTIES LABELS threads TIMEOUT 900)

# The solver's and the model's own concurrency tests (tests/<sub>/concurrent_*_test.cpp) live in
# test_solver and test_model; they run there case by case like the rest, and once more under
# the `threads` label, all of a file's suites in one run of the program.
foreach(sub solver model)
  file(GLOB concurrent_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${sub}/concurrent_*_test.cpp)
  foreach(src ${concurrent_sources})
    get_filename_component(name ${src} NAME_WE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
    file(STRINGS ${src} test_lines REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
    set(filter)
    foreach(line ${test_lines})
      string(REGEX REPLACE "^[ \t]*[A-Z_]+\\( *([A-Za-z0-9_]+).*" "\\1" suite "${line}")
      if(NOT "${suite}.*" IN_LIST filter)
        list(APPEND filter "${suite}.*" "*/${suite}.*") # a parameterised suite runs as Prefix/Suite
      endif()
    endforeach()
    if(filter)
      string(REPLACE ";" ":" filter "${filter}")
      add_test(NAME test_${sub}_${name} COMMAND test_${sub} --gtest_filter=${filter}
               WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
      set_tests_properties(test_${sub}_${name} PROPERTIES LABELS threads TIMEOUT 900)
    endif()
  endforeach()
endforeach()
