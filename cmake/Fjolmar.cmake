# Build conventions shared by every folder.

# Compiles go through ccache where the machine has it. Paths are hashed relative to the source tree, so that
# clones and worktrees of the same sources share their objects.
find_program(FJOLMAR_CCACHE ccache)
if(FJOLMAR_CCACHE)
  set(launcher env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=20G CCACHE_SLOPPINESS=pch_defines,time_macros
      ${FJOLMAR_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# Line tables are enough for stack traces and cost far less to compile and link than full debug information.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")

# Sources are UTF-8; narrow literals become Windows-1252, the system's own text encoding.
add_compile_options(-Wall -Wextra -Werror
  $<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8>
  $<$<COMPILE_LANGUAGE:CXX>:-fexec-charset=CP1252>)

if(FJOLMAR_SANITIZE)
  # -O1 is the level the sanitizers are made for, and compiles in about half the time of -O2.
  add_compile_options(-O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds every folder below FOLDER that holds a CMakeLists.txt, so that a new room needs no edit elsewhere.
# A folder's CMakeLists.txt never adds subfolders itself.
function(fjolmar_add_tree folder)
  file(GLOB_RECURSE lists ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(dir ${list_file} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# fjolmar_library(NAME DEPS a b ... PRIVATE_DEPS c d ...): a static library of every .cpp in the folder.
function(fjolmar_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# fjolmar_platform_part(NAME PRIVATE_DEPS ...): one folder of the platform layer. It is linked whole into the
# shared platform library, which is what everything above the platform links.
function(fjolmar_platform_part name)
  fjolmar_library(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY FJOLMAR_PLATFORM_PARTS ${name})
endfunction()

# fjolmar_test(NAME DEPS ...): one GoogleTest executable of every .cpp in the folder, each test run by ctest.
function(fjolmar_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # Tests gain nothing from -O2 but compile far slower with it; the test framework's headers are parsed once a
  # binary through a precompiled header. GCC 12 reports string copies in tables of test cases as out of bounds at
  # -O1, wrongly.
  target_compile_options(${name} PRIVATE -O1 -Wno-array-bounds -Wno-stringop-overflow)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <map> <memory>
    <functional> <algorithm>)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE FJOLMAR_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60)
endfunction()

# The one shared platform library: every platform part linked whole, so that the program and the data-exchange
# component share one window system, one module table and one set of process-wide settings.
function(fjolmar_platform_library)
  get_property(parts GLOBAL PROPERTY FJOLMAR_PLATFORM_PARTS)
  set(anchor ${CMAKE_BINARY_DIR}/fjolplatform.cpp)
  file(WRITE ${anchor} "// The platform library is made of its parts alone.\n")
  add_library(fjolplatform SHARED ${anchor})
  target_include_directories(fjolplatform PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(fjolplatform PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${parts}>")
  target_link_options(fjolplatform PRIVATE -Wl,--no-undefined)
endfunction()

# fjolmar_inproc_server(NAME SOURCES ...): an in-process automation server, a shared library on the shared platform
# library. Its file is named after its module, as the platform names a loaded library's module; no unique symbols,
# so that it can be unloaded again.
function(fjolmar_inproc_server name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME "${name}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fno-gnu-unique)
  target_link_libraries(${name} PRIVATE fjolplatform)
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
endfunction()
