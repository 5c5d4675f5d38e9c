# Helpers that keep each folder's CMakeLists.txt down to one line per target.

# Warnings for our own code only (system headers are included with -isystem).
function(nova_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# nova_module(NAME DIR <dir> [DEPS ...])
# A static library of every .cpp below <dir> (relative to the current list dir),
# except in subfolders that have a CMakeLists.txt of their own (their own
# targets, such as samples and test helpers kept out of the library).
# Include paths are rooted at the project root: #include "engine/core/Scene.h".
function(nova_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR .)
  endif()
  set(root ${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/*.cpp)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${root}/*/CMakeLists.txt)
  foreach(list ${own_lists})
    get_filename_component(sub ${list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    nova_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# nova_test(NAME DIR <dir> LABEL <label> [DEPS ...])
# One GoogleTest executable of every .cpp below <dir>, registered with CTest.
function(nova_test name)
  cmake_parse_arguments(T "" "DIR;LABEL" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    NOVA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    NOVA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  nova_warnings(${name})
  set(environment)
  if(NOVA_TEST_ENVIRONMENT)
    set(environment ENVIRONMENT "${NOVA_TEST_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS ${T_LABEL} ${environment}
    DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every direct subfolder of the current list dir that has a CMakeLists.txt,
# so a new module or test folder needs no edit to its parent.
function(nova_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
