# The baked assets are shared by all presets, so the baker is a project of its own with one build folder.
set(GORVEX_ASSETS ${PROJECT_SOURCE_DIR}/build/assets)
add_custom_target(assets ALL
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DOUT=${GORVEX_ASSETS} -DCOMPILER=${CMAKE_CXX_COMPILER}
            -P ${CMAKE_CURRENT_LIST_DIR}/bake.cmake
    COMMENT "Baking the assets"
    VERBATIM)
