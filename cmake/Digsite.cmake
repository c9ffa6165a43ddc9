# Helpers shared by every folder's CMakeLists.txt.
#
# Our own libraries are static archives linked whole: classes register themselves with the type
# registry at static initialisation, and a scene file may name a class that no code refers to.

set(DIGSITE_ROOT ${CMAKE_SOURCE_DIR})

# One precompiled header (nlohmann/json and the standard library) reused by every target.
add_library(digsite_pch OBJECT ${DIGSITE_ROOT}/cmake/pch.cpp)
target_link_libraries(digsite_pch PUBLIC nlohmann_json::nlohmann_json)
target_precompile_headers(digsite_pch PRIVATE ${DIGSITE_ROOT}/cmake/pch.h)

function(digsite_use_pch target)
    target_precompile_headers(${target} REUSE_FROM digsite_pch)
endfunction()

# Our libraries are object libraries: every object file reaches the program, so no registration is
# dropped by the linker. A program links the whole closure of the libraries it names, once each.

# digsite_library(NAME SOURCES ... DEPS ...): a library of the engine or the game.
function(digsite_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} OBJECT ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY DIGSITE_LIBRARIES ${name})
    set_property(GLOBAL PROPERTY DIGSITE_DEPS_${name} ${ARG_DEPS})
    target_include_directories(${name} PUBLIC ${DIGSITE_ROOT} ${DIGSITE_ROOT}/game)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} nlohmann_json::nlohmann_json Threads::Threads)
    digsite_use_pch(${name})
endfunction()

# Every engine_ and game_ library declared so far (the whole game, for the program and acceptance tests).
function(digsite_all_libraries out)
    get_property(libs GLOBAL PROPERTY DIGSITE_LIBRARIES)
    set(${out} ${libs} PARENT_SCOPE)
endfunction()

function(_digsite_closure out)
    set(result "")
    set(queue ${ARGN})
    while(queue)
        list(POP_FRONT queue item)
        if(item IN_LIST result)
            continue()
        endif()
        list(APPEND result ${item})
        get_property(deps GLOBAL PROPERTY DIGSITE_DEPS_${item})
        list(APPEND queue ${deps})
    endwhile()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Runs when the whole project is configured, so libraries declared later are known.
function(_digsite_link_closure name)
    get_property(direct GLOBAL PROPERTY DIGSITE_EXE_DEPS_${name})
    _digsite_closure(all ${direct})
    get_property(ours GLOBAL PROPERTY DIGSITE_LIBRARIES)
    foreach(lib IN LISTS all)
        if(lib IN_LIST ours)
            target_link_libraries(${name} PRIVATE ${lib})
        endif()
    endforeach()
endfunction()

# digsite_executable(NAME SOURCES ... DEPS ...)
function(digsite_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${DIGSITE_ROOT} ${DIGSITE_ROOT}/game)
    set(external "")
    foreach(dep IN LISTS ARG_DEPS)
        if(NOT dep MATCHES "^(engine|game)_")
            list(APPEND external ${dep})
        endif()
    endforeach()
    target_link_libraries(${name} PRIVATE ${external} nlohmann_json::nlohmann_json Threads::Threads)
    set_property(GLOBAL PROPERTY DIGSITE_EXE_DEPS_${name} ${ARG_DEPS})
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${DIGSITE_ROOT}]] CALL _digsite_link_closure [[${name}]])")
    digsite_use_pch(${name})
endfunction()

# digsite_test(NAME SOURCES ... DEPS ...): one GoogleTest program, registered with CTest.
function(digsite_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    digsite_executable(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "TZ=UTC;ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen"
                                            TIMEOUT 600)
endfunction()

# digsite_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program, built but not run by the tests.
function(digsite_bench name)
    if(NOT DIGSITE_BENCH OR NOT TARGET benchmark::benchmark)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    digsite_executable(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS} benchmark::benchmark)
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/Subdirs.cmake)
