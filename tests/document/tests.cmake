# The designer's own path to the engine: its document, its solve driver and the outline files,
# with the solver tests' harness; and the batch tool against that path.
target_sources(test_document PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/solver/solver_harness.cpp
  ${CMAKE_SOURCE_DIR}/tests/solver/engine_harness.cpp)
add_dependencies(test_document kalvedo-solve)
target_compile_definitions(test_document PRIVATE KALVEDO_SOLVE_TOOL="$<TARGET_FILE:kalvedo-solve>")
