# The platform tests also check the SDL key table, which needs SDL's headers only.
target_sources(test_platform PRIVATE ${CMAKE_SOURCE_DIR}/platform/sdl_keymap.cpp)
target_include_directories(test_platform PRIVATE ${KALVEDO_SDL_INCLUDES})
