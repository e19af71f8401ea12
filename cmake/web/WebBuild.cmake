# The browser build's settings, read right after project() when the web preset configures with
# Emscripten's em++ (CMAKE_PROJECT_TOP_LEVEL_INCLUDES).
#
# No system library can be linked into WebAssembly, and Emscripten's ports would download their
# sources at build time, so this file answers the tree's find_package calls itself: the
# header-only libraries (fmt, nlohmann-json, glm, CLI11, stb) come from Debian's include folders
# through a folder of links, and GoogleTest is built from the sources Debian ships. Anything
# else (SQLite, SDL2) is not there, and the parts that need it are not built.

# C++ exceptions are off by default in Emscripten; routines and record reading rely on them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# What em++'s libc++ 13 lacks of C++20 (<coroutine>, views::transform, ranges::any_of and
# ranges::distance), ahead of its own headers.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/compat")
# Clang 14 warns at each use of the experimental coroutine names, which is what the compat
# header is for, and at typeid of a dereferenced smart pointer, which calls nothing that has an
# effect. After the tree's own warnings, which would turn the second back on.
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL target_compile_options deckline_warnings INTERFACE
               -Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression)

# Test programs run under node: one self-contained .js (node 20's fetch cannot load a .wasm
# beside it), the real file system (records are read from the source tree), the exit status of
# main as the process's.
set(DECKLINE_WEB_TEST_LINK_OPTIONS -sSINGLE_FILE=1 -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

# Links to the header-only libraries' folders only, so that no host header (libc, libstdc++)
# can reach the wasm build through -I/usr/include.
set(DECKLINE_WEB_HEADERS "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${DECKLINE_WEB_HEADERS}")
foreach(folder glm nlohmann fmt CLI stb)
    if(NOT EXISTS "/usr/include/${folder}")
        message(FATAL_ERROR "web build: /usr/include/${folder} is missing; scripts/bootstrap installs it")
    endif()
    file(CREATE_LINK "/usr/include/${folder}" "${DECKLINE_WEB_HEADERS}/${folder}" SYMBOLIC)
endforeach()

function(deckline_web_header_library target)
    if(NOT TARGET ${target})
        add_library(${target} INTERFACE IMPORTED GLOBAL)
        set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${DECKLINE_WEB_HEADERS}"
                                                   INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
    endif()
endfunction()

macro(deckline_web_find_package method name)
    if("${name}" STREQUAL "fmt")
        deckline_web_header_library(fmt::fmt FMT_HEADER_ONLY=1)
        set(fmt_FOUND TRUE)
    elseif("${name}" STREQUAL "nlohmann_json")
        deckline_web_header_library(nlohmann_json::nlohmann_json)
        set(nlohmann_json_FOUND TRUE)
    elseif("${name}" STREQUAL "glm")
        deckline_web_header_library(glm::glm)
        set(glm_FOUND TRUE)
    elseif("${name}" STREQUAL "CLI11")
        deckline_web_header_library(CLI11::CLI11)
        set(CLI11_FOUND TRUE)
    elseif("${name}" STREQUAL "stb")
        deckline_web_header_library(stb::stb)
        set(stb_FOUND TRUE)
    elseif("${name}" STREQUAL "GTest")
        if(NOT TARGET GTest::gtest)
            set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
            add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
        endif()
        set(GTest_FOUND TRUE)
    elseif("${name}" STREQUAL "Threads")
        # The game runs on one thread in the browser; nothing links Threads there.
        if(NOT TARGET Threads::Threads)
            add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
        endif()
        set(Threads_FOUND TRUE)
    endif()
    # Anything else is left to CMake's own search, which looks inside Emscripten's system folder
    # only: SQLite and SDL2 are not found there.
endmacro()
cmake_language(SET_DEPENDENCY_PROVIDER deckline_web_find_package SUPPORTED_METHODS FIND_PACKAGE)
