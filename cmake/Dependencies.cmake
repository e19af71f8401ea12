# Third-party libraries, all from Debian packages that scripts/bootstrap installs.
find_package(fmt REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
if(NOT EMSCRIPTEN) # the browser keeps progress in its own storage
    find_package(SQLite3 REQUIRED)
endif()
find_package(glm REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Threads REQUIRED)
if(DECKLINE_TESTS)
    find_package(GTest REQUIRED)
endif()
if(DECKLINE_BENCH)
    find_package(benchmark REQUIRED)
endif()

# deckline_library(NAME SOURCES... [DEPENDS targets...]) declares one folder's static library.
function(deckline_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE deckline_warnings)
endfunction()

# deckline_tests(NAME SOURCES... DEPENDS targets...) declares one test program run by CTest.
function(deckline_tests name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} deckline_test_support GTest::gtest GTest::gtest_main
                                          GTest::gmock deckline_warnings)
    if(EMSCRIPTEN) # one node process runs the whole program
        target_link_options(${name} PRIVATE ${DECKLINE_WEB_TEST_LINK_OPTIONS})
        add_test(NAME ${name} COMMAND ${name})
        return()
    endif()
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
