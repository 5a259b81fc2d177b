# g++ 12 frees a capturing lambda twice inside a co_await expression, and the screens are full of those.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Gorvex Prime needs clang 19 or newer; build it with scripts/build.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Layouts and test tables name only the fields that differ from the defaults.
add_compile_options(-pthread -Wall -Wextra -Wno-missing-field-initializers "SHELL:-Xclang -fno-pch-timestamp")
# The stable sorts of libstdc++ 12 call a function that it has deprecated itself, and clang blames the caller.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-pthread)

if(GORVEX_SANITIZERS)
    add_compile_options(-fsanitize=${GORVEX_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${GORVEX_SANITIZERS})
endif()
