# The Debian libraries, as imported targets. scripts/packages.txt names their packages.
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)

pkg_check_modules(bullet REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(gl REQUIRED IMPORTED_TARGET gl)
pkg_check_modules(microhttpd REQUIRED IMPORTED_TARGET libmicrohttpd)
pkg_check_modules(imgui REQUIRED IMPORTED_TARGET imgui stb fontconfig)
pkg_check_modules(pango REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(pictures REQUIRED IMPORTED_TARGET libpng libjpeg stb)
pkg_check_modules(pugixml REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
pkg_check_modules(sqlite REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(x11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(zip REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(zlib REQUIRED IMPORTED_TARGET zlib)

# SDL's pkg-config file sets feature macros for its own dependencies, which clash with the precompiled header.
get_target_property(sdl_options PkgConfig::sdl INTERFACE_COMPILE_OPTIONS)
list(FILTER sdl_options EXCLUDE REGEX "_SOURCE")
set_target_properties(PkgConfig::sdl PROPERTIES INTERFACE_COMPILE_OPTIONS "${sdl_options}")
