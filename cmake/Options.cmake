# How every target is compiled and linked.

option(LUMIVANE_CHECKED "Trap undefined behaviour, assert in the standard library, build the tests" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

include_directories(${PROJECT_SOURCE_DIR})
link_libraries(comctl32 version)

function(add_cxx_options)
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${ARGV}>")
endfunction()

add_cxx_options(-Wall -Wextra -Wshadow=local -Wno-missing-field-initializers -Werror)
# Both builds must compute the same pixels: SSE2 arithmetic, and no fused operations.
add_cxx_options(-msse2 -mfpmath=sse -ffp-contract=off)
add_link_options(-static -Wl,--no-insert-timestamp)

if(LUMIVANE_CHECKED)
    add_cxx_options(-O1 -g1 -fsanitize=undefined,float-cast-overflow -fno-sanitize=vptr
                    -fsanitize-undefined-trap-on-error)
    add_compile_definitions(LUMIVANE_CHECKED _GLIBCXX_ASSERTIONS)
else()
    add_cxx_options(-O2)
    add_compile_definitions(NDEBUG)
    add_link_options(-s)
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # Windows calls back with a stack aligned to 4 bytes only, and SSE2 needs 16.
    add_cxx_options(-mstackrealign)
    # The .def files name the exports without the @N of the standard calling convention.
    add_link_options(-Wl,--enable-stdcall-fixup -Wl,--large-address-aware)
endif()
