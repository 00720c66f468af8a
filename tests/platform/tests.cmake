# The platform tests also check the SDL key table, which needs SDL's headers only.
target_link_libraries(test_platform PRIVATE kalvedo_sdl_keymap)
