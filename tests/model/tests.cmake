# The model's exports are read back by real readers: tinyobjloader (tests only) for OBJ,
# dxflib's reader for DXF, nlohmann-json for JSON (the model uses the last two privately, so the
# tests name them themselves).
find_package(tinyobjloader REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(DXFLIB REQUIRED IMPORTED_TARGET dxflib)
find_package(nlohmann_json REQUIRED)
target_link_libraries(test_model PRIVATE tinyobjloader::tinyobjloader_double PkgConfig::DXFLIB
                      nlohmann_json::nlohmann_json)

# The OBJ and GLB solids are read back by assimp's command (Debian's assimp-utils) and the GLB
# by tinygltf.
pkg_check_modules(TINYGLTF REQUIRED IMPORTED_TARGET tinygltf)
target_link_libraries(test_model PRIVATE PkgConfig::TINYGLTF)
find_program(KALVEDO_ASSIMP assimp)
target_compile_definitions(test_model PRIVATE KALVEDO_ASSIMP_TOOL="${KALVEDO_ASSIMP}")

# kalvedo-solve's export options are tested on the built tool.
add_dependencies(test_model kalvedo-solve)
target_compile_definitions(test_model PRIVATE KALVEDO_SOLVE_TOOL="$<TARGET_FILE:kalvedo-solve>")

# Model builds on several threads at once.
find_package(Threads REQUIRED)
target_link_libraries(test_model PRIVATE Threads::Threads)

# ezdxf (python3-ezdxf, Debian's python3) reads each DXF back strictly (dxf_ezdxf_test.cpp).
find_program(KALVEDO_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(KALVEDO_PYTHON3 NAMES python3)
target_compile_definitions(test_model PRIVATE KALVEDO_PYTHON3="${KALVEDO_PYTHON3}"
                           KALVEDO_DXF_FACTS="${CMAKE_CURRENT_SOURCE_DIR}/model/dxf_facts.py")

# valgrind (Debian's valgrind) runs kalvedo-solve's exports, finding no use of an
# uninitialised byte (exports_valgrind_test.cpp); not beside the sanitizers, which it cannot run with.
find_program(KALVEDO_VALGRIND valgrind)
if(KALVEDO_VALGRIND AND NOT KALVEDO_SANITIZE AND NOT KALVEDO_TSAN AND NOT KALVEDO_FUZZ)
  target_compile_definitions(test_model PRIVATE KALVEDO_VALGRIND_TOOL="${KALVEDO_VALGRIND}")
endif()

# GCC 12 with the sanitizers warns of a maybe-uninitialised std::function inside std::regex's
# own automaton (a false alarm in the library's header, as for solver-crosscheck).
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/model/json_contract_test.cpp PROPERTIES COMPILE_OPTIONS -Wno-maybe-uninitialized)
