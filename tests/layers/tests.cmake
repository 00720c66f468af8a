# layers: the designer's libraries point one way. Each program here links one library whole
# (every object of it, used or not) with only the libraries below it, so a call into a library
# above (the display calling the editor, the editor calling the app) fails the build at once.
# Each program then checks that its layer works alone.
if(NOT KALVEDO_DESIGNER)
  return()
endif()
add_executable(document_alone ${CMAKE_CURRENT_LIST_DIR}/document_alone.cpp)
target_link_libraries(document_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,kalvedo_document>")
add_test(NAME layers.DocumentLinksWithoutTheDesigner COMMAND document_alone)

add_executable(display_alone ${CMAKE_CURRENT_LIST_DIR}/display_alone.cpp)
target_link_libraries(display_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,kalvedo_display>" kalvedo_document
                      "$<LINK_GROUP:RESCAN,kalvedo_platform,kalvedo_headless>")
add_test(NAME layers.DisplayLinksWithoutTheEditorAndTheApp COMMAND display_alone)

add_executable(editor_alone ${CMAKE_CURRENT_LIST_DIR}/editor_alone.cpp)
target_link_libraries(editor_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,kalvedo_editor>" kalvedo_display kalvedo_document
                      "$<LINK_GROUP:RESCAN,kalvedo_platform,kalvedo_headless>")
add_test(NAME layers.EditorLinksWithoutTheApp COMMAND editor_alone)
