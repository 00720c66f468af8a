# The solver's cross-check against CGAL's straight skeleton (CGAL only here, for testing).
find_package(CGAL REQUIRED)
add_executable(solver-crosscheck
  ${CMAKE_CURRENT_LIST_DIR}/crosscheck/cgal_crosscheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solver_harness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_harness.cpp)
target_link_libraries(solver-crosscheck PRIVATE CGAL::CGAL)
# CGAL's own templates trip this warning in optimised sanitizer builds.
target_compile_options(solver-crosscheck PRIVATE -Wno-maybe-uninitialized)
target_link_libraries(solver-crosscheck PRIVATE kalvedo_solver)
add_test(NAME solver_crosscheck_cgal COMMAND solver-crosscheck --count 60)
add_test(NAME solver_crosscheck_cgal_large COMMAND solver-crosscheck --large)
add_test(NAME solver_crosscheck_cgal_rings COMMAND solver-crosscheck --rings)

# The batch tool's tests run the built tool.
add_dependencies(test_solver kalvedo-solve)
target_compile_definitions(test_solver PRIVATE KALVEDO_SOLVE_TOOL="$<TARGET_FILE:kalvedo-solve>")

# The solves on two threads at once, as an entry of its own that the ThreadSanitizer build runs.
add_test(NAME solver_concurrent_solves COMMAND test_solver --gtest_filter=ConcurrentSolves.*)
set_tests_properties(solver_concurrent_solves PROPERTIES LABELS threads)

# The hard families (nearly parallel wings, wheels, rippled footprints, bent walls, wide stars,
# wavy outlines) against CGAL and the roof model's checks: never wrong and complete.
add_executable(solver-hard-families
  ${CMAKE_CURRENT_LIST_DIR}/crosscheck/hard_families.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solver_harness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_harness.cpp)
target_link_libraries(solver-hard-families PRIVATE CGAL::CGAL kalvedo_solver kalvedo_model)
target_compile_options(solver-hard-families PRIVATE -Wno-maybe-uninitialized)
# Every family comes out right (every roof right, or stuck or refused with its reason); run the
# program with --family NAME --verbose to see those not complete.
add_test(NAME solver_hard_families_wings COMMAND solver-hard-families --family "tapered wings")
add_test(NAME solver_hard_families_bent_walls COMMAND solver-hard-families --family "bent walls")
add_test(NAME solver_hard_families_wide_stars COMMAND solver-hard-families --family "wide stars")
add_test(NAME solver_hard_families_wavy COMMAND solver-hard-families --family "wavy outlines")
add_test(NAME solver_hard_families_wheels COMMAND solver-hard-families --family "wheels")
add_test(NAME solver_hard_families_rippled COMMAND solver-hard-families --family "rippled footprints")
