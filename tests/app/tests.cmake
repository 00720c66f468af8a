# The solver tests' outline helpers (setOutline and the like) serve these tests too.
target_sources(test_app PRIVATE ${CMAKE_SOURCE_DIR}/tests/solver/solver_harness.cpp ${CMAKE_SOURCE_DIR}/tests/document/document_solve.cpp)
