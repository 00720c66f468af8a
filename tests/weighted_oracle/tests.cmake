# The weighted cross-check: our roofs with a slope on every edge against CGAL 6's weighted
# straight skeleton. Debian 12 ships CGAL 5.5, which has none, so CGAL 6's headers (Debian 13's
# libcgal-dev, header-only there) are fetched by the test command, scripts/test.sh, with
# scripts/fetch_cgal6.sh into <build>/cgal6 before it configures; never installed, and never
# fetched by CMake itself. This one program compiles against them, ahead of the system's CGAL.
# Without them the test reports why and counts as skipped.
set(KALVEDO_CGAL6_DIR ${CMAKE_BINARY_DIR}/cgal6 CACHE PATH
    "Where scripts/fetch_cgal6.sh put CGAL 6's headers (DIR/usr/include/CGAL) for the weighted cross-check")
set(cgal6_dir ${KALVEDO_CGAL6_DIR})
set(weighted_oracle_skip 77)

if(EXISTS ${cgal6_dir}/usr/include/CGAL/version.h AND EXISTS ${cgal6_dir}/fetched-version)
  file(READ ${cgal6_dir}/fetched-version cgal6_version)
  string(STRIP "${cgal6_version}" cgal6_version)
  message(STATUS "Weighted cross-check: CGAL ${cgal6_version} headers in ${cgal6_dir}")
  # With the solver tests' outline and ridge helpers (no CGAL in them).
  add_executable(weighted-oracle ${CMAKE_CURRENT_LIST_DIR}/weighted_oracle.cpp
    ${CMAKE_SOURCE_DIR}/tests/solver/solver_harness.cpp)
  # CGAL 6's headers first; Boost, GMP and MPFR come from the system.
  target_include_directories(weighted-oracle SYSTEM BEFORE PRIVATE ${cgal6_dir}/usr/include)
  target_link_libraries(weighted-oracle PRIVATE kalvedo_solver gmp mpfr)
  # CGAL's own templates trip this warning in optimised sanitizer builds.
  target_compile_options(weighted-oracle PRIVATE -Wno-maybe-uninitialized)
  if(KALVEDO_SANITIZE)
    target_compile_definitions(weighted-oracle PRIVATE KALVEDO_SANITIZE=1)
  endif()
  add_test(NAME solver_weighted_oracle_cgal6 COMMAND weighted-oracle)
else()
  # The fetch's own one-line reason, which test.sh keeps beside the headers' folder.
  set(cgal6_missing "not fetched into ${cgal6_dir} (scripts/test.sh fetches them with scripts/fetch_cgal6.sh)")
  if(EXISTS ${cgal6_dir}/fetch-failed)
    file(READ ${cgal6_dir}/fetch-failed cgal6_missing)
    string(STRIP "${cgal6_missing}" cgal6_missing)
  endif()
  message(STATUS "Weighted cross-check skipped: CGAL 6's headers ${cgal6_missing}")
  add_test(NAME solver_weighted_oracle_cgal6
    COMMAND sh -c "echo \"weighted cross-check skipped: CGAL 6's headers could not be had ($1)\"; exit $2"
            weighted-oracle "${cgal6_missing}" ${weighted_oracle_skip})
endif()
set_tests_properties(solver_weighted_oracle_cgal6 PROPERTIES SKIP_RETURN_CODE ${weighted_oracle_skip} TIMEOUT 600)
