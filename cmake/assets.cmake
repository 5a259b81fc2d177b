# The baked assets are shared by all presets.
set(GORVEX_ASSETS ${PROJECT_SOURCE_DIR}/build/assets)
add_custom_target(assets ALL)
