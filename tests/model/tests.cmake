# The model's exports are read back by real readers: tinyobjloader (tests only) for OBJ,
# dxflib's reader for DXF, nlohmann-json for JSON.
find_package(tinyobjloader REQUIRED)
target_link_libraries(test_model PRIVATE tinyobjloader::tinyobjloader_double)
