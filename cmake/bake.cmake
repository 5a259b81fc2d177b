# Builds the baker and runs it. The `assets` target calls this script with ROOT, OUT and COMPILER.
set(build ${ROOT}/build/baker)
file(LOCK ${build} DIRECTORY)  # two presets may be building at once

if(NOT EXISTS ${build}/build.ninja)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${ROOT}/tools/baker -B ${build} -G Ninja
                            -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} -- --quiet COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${build}/gorvex-baker --root ${ROOT} --out ${OUT} COMMAND_ERROR_IS_FATAL ANY)
