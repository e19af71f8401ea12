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

# The default and sanitizer builds compile each folder's sources a few at a time in one unit (a
# unity build, CMAKE_UNITY_BUILD in CMakePresets.json): most of a unit's time goes on the headers
# it includes, so the whole build costs about half. These sources keep helpers in an anonymous
# namespace under a name another source of their folder also uses, or say `using` for a name
# another defines, or declare a name that one of their neighbours' locals would shadow, so they
# are compiled on their own.
set(DECKLINE_STAND_ALONE_SOURCES
    app/HomeLevelList.cpp
    app/InGameHud.cpp
    app/LevelsVerb.cpp
    app/PauseOverlay.cpp
    engine/physics/Shapes.cpp
    engine/services/Notifications.cpp
    engine/services/RankBoard.cpp
    engine/services/SoundService.cpp
    engine/tween/TweenSystem.cpp
    frontend/gl/FontLibrary.cpp
    tests/app/DailyPuzzleFlowTest.cpp
    tests/app/ProgressCrashTest.cpp
    tests/app/ScreenLayoutTest.cpp
    tests/app/SimulateTest.cpp
    tests/app/SoundCuesTest.cpp
    tests/app/WinConfettiWindowTest.cpp
    tests/engine/media/CameraTest.cpp
    tests/engine/media/ParticleEffectTest.cpp
    tests/engine/media/TrailEffectTest.cpp
    tests/engine/scene/RoutineTest.cpp
    tests/engine/scene/ScenePauseTest.cpp
    tests/engine/scene/WiringTest.cpp
    tests/engine/services/SaveFolderFilesTest.cpp
    tests/game/board/GridManagerTest.cpp
    tests/game/core/SubscriptionsTest.cpp
    tests/game/utilities/GridTest.cpp
    tests/game/utilities/IteratorTest.cpp
    tests/game/utilities/MathsTest.cpp)

function(deckline_compile_alone)
    foreach(source IN LISTS ARGN)
        get_filename_component(path "${source}" ABSOLUTE)
        file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${path}")
        if(relative IN_LIST DECKLINE_STAND_ALONE_SOURCES)
            set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()

# deckline_library(NAME SOURCES... [DEPENDS targets...]) declares one folder's static library.
function(deckline_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    deckline_compile_alone(${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE deckline_warnings)
endfunction()

# deckline_tests(NAME SOURCES... DEPENDS targets...) declares one test program run by CTest.
function(deckline_tests name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    deckline_compile_alone(${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} deckline_test_support GTest::gtest GTest::gtest_main
                                          GTest::gmock deckline_warnings)
    # The code under test is optimised; the tests' own bodies, long runs of checks that take the
    # optimiser long and gain nothing from it, are built for debugging, in half the time.
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
    if(EMSCRIPTEN) # one node process runs the whole program
        target_link_options(${name} PRIVATE ${DECKLINE_WEB_TEST_LINK_OPTIONS})
        add_test(NAME ${name} COMMAND ${name})
        return()
    endif()
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
