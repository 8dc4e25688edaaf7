# Helpers shared by every module's CMakeLists.

# Adds every immediate subfolder of DIR that has a CMakeLists.txt, in name order.
function(evo_add_subdirs dir)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${dir}/${child} AND EXISTS ${dir}/${child}/CMakeLists.txt)
            add_subdirectory(${dir}/${child})
        endif()
    endforeach()
endfunction()

# evo_platform_module(NAME SOURCES ... [DEPS ...]): one static library per folder of platform/,
# target evo_platform_<NAME>, alias evo::platform::<NAME>; all of them together form evo::platform.
function(evo_platform_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    set(target evo_platform_${name})
    add_library(${target} STATIC ${ARG_SOURCES})
    add_library(evo::platform::${name} ALIAS ${target})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    set_property(GLOBAL APPEND PROPERTY EVO_PLATFORM_MODULES ${target})
endfunction()

# evo_add_test(NAME SOURCES ... DEPS ...): one GoogleTest executable, discovered by CTest.
function(evo_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} evo_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "EVO_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# The game as the shared library an Android package loads (launcher/CMakeLists.txt). Every static
# library of the project ends up inside it, so all code is compiled position-independent.
option(EVO_ANDROID_LIBRARY "Also build the game as libmain.so, the library SDL's Android activity loads" OFF)
if(EVO_ANDROID_LIBRARY)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
