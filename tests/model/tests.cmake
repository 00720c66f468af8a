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

# The drawings are read by their readers (drawing_test.cpp): the SVG by Python's XML parser
# (svg_facts.py) and rsvg-convert (librsvg2-bin), the PDF by poppler-utils.
find_program(KALVEDO_RSVG_CONVERT rsvg-convert)
find_program(KALVEDO_PDFINFO pdfinfo)
find_program(KALVEDO_PDFTOTEXT pdftotext)
find_program(KALVEDO_PDFTOPPM pdftoppm)
foreach(tool KALVEDO_RSVG_CONVERT KALVEDO_PDFINFO KALVEDO_PDFTOTEXT KALVEDO_PDFTOPPM)
  if(NOT ${tool})
    set(${tool} "")
  endif()
endforeach()
target_compile_definitions(test_model PRIVATE KALVEDO_RSVG_CONVERT="${KALVEDO_RSVG_CONVERT}" KALVEDO_PDFINFO="${KALVEDO_PDFINFO}"
                           KALVEDO_PDFTOTEXT="${KALVEDO_PDFTOTEXT}" KALVEDO_PDFTOPPM="${KALVEDO_PDFTOPPM}"
                           KALVEDO_SVG_FACTS="${CMAKE_CURRENT_SOURCE_DIR}/model/svg_facts.py")
# The model's faces per edge against CGAL's straight-skeleton faces on star families (CGAL in
# tests only).
find_package(CGAL REQUIRED)
add_executable(model-faces-cgal ${CMAKE_CURRENT_LIST_DIR}/cgal_faces/cgal_faces.cpp)
target_link_libraries(model-faces-cgal PRIVATE CGAL::CGAL kalvedo_model)
target_compile_options(model-faces-cgal PRIVATE -Wno-maybe-uninitialized)
add_test(NAME model_faces_cgal COMMAND model-faces-cgal)
# valgrind (Debian's valgrind) runs kalvedo-solve's exports, finding no use of an
# uninitialised byte (exports_valgrind_test.cpp); not beside the sanitizers, which it cannot run with.
find_program(KALVEDO_VALGRIND valgrind)
if(KALVEDO_VALGRIND AND NOT KALVEDO_SANITIZE AND NOT KALVEDO_TSAN AND NOT KALVEDO_FUZZ)
  target_compile_definitions(test_model PRIVATE KALVEDO_VALGRIND_TOOL="${KALVEDO_VALGRIND}")
endif()

