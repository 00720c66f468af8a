# The weighted cross-check: our roofs with a slope on every edge against CGAL 6's weighted
# straight skeleton. Debian 12 ships CGAL 5.5, which has none, so CGAL 6's headers are fetched
# (Debian 13's libcgal-dev, header-only there) into the build tree at configure time, never
# installed; this one program compiles against them, ahead of the system's CGAL. Without them
# the test reports why and counts as skipped.
set(cgal6_dir ${CMAKE_BINARY_DIR}/cgal6)
set(weighted_oracle_skip 77)
execute_process(
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fetch_cgal6.sh ${cgal6_dir}
  RESULT_VARIABLE cgal6_fetch
  ERROR_VARIABLE cgal6_fetch_message
  ERROR_STRIP_TRAILING_WHITESPACE)

if(cgal6_fetch EQUAL 0 AND EXISTS ${cgal6_dir}/usr/include/CGAL/version.h)
  file(READ ${cgal6_dir}/fetched-version cgal6_version)
  string(STRIP "${cgal6_version}" cgal6_version)
  message(STATUS "Weighted cross-check: CGAL ${cgal6_version} headers in ${cgal6_dir}")
  # With the solver tests' outline and ridge helpers (no CGAL in them).
  add_executable(weighted-oracle ${CMAKE_CURRENT_LIST_DIR}/weighted_oracle.cpp
    ${CMAKE_SOURCE_DIR}/tests/solver/solver_harness.cpp)
  # CGAL 6's headers first; Boost, GMP and MPFR come from the system.
  target_include_directories(weighted-oracle SYSTEM BEFORE PRIVATE ${cgal6_dir}/usr/include)
  target_link_libraries(weighted-oracle PRIVATE gmp mpfr)
  # CGAL's own templates trip this warning in optimised sanitizer builds.
  target_compile_options(weighted-oracle PRIVATE -Wno-maybe-uninitialized)
  if(KALVEDO_SANITIZE)
    target_compile_definitions(weighted-oracle PRIVATE KALVEDO_SANITIZE=1)
  endif()
  kalvedo_link_solver(weighted-oracle)
  add_test(NAME solver_weighted_oracle_cgal6 COMMAND weighted-oracle)
else()
  message(STATUS "Weighted cross-check skipped: ${cgal6_fetch_message}")
  add_test(NAME solver_weighted_oracle_cgal6
    COMMAND sh -c "echo \"weighted cross-check skipped: CGAL 6's headers could not be fetched ($1)\"; exit $2"
            weighted-oracle "${cgal6_fetch_message}" ${weighted_oracle_skip})
endif()
set_tests_properties(solver_weighted_oracle_cgal6 PROPERTIES SKIP_RETURN_CODE ${weighted_oracle_skip} TIMEOUT 600)
