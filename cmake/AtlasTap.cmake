# Each folder of engine/ and game/ is one static library, atlastap_<name>, built from every .cpp
# below it; each folder of tests/ is one GoogleTest program. A folder names only what it uses,
# so that a half-finished folder never stops the others from building.

#
# A backend's files say where it runs: a web/ folder only in the browser build; an sdl/ folder,
# and the files named after DESKTOP, only outside it.
function(atlastap_module name)
  cmake_parse_arguments(M "" "" "DEPS;DESKTOP" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  atlastap_backend_sources(srcs ${M_DESKTOP})
  add_library(atlastap_${name} STATIC ${srcs})
  target_include_directories(atlastap_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(atlastap_${name} PUBLIC ${M_DEPS})
  # nlohmann json, glm and the standard library's most used headers parsed once a folder instead
  # of once a file; a folder of a few files would spend more on the header than it saves.
  list(LENGTH srcs count)
  if(ATLASTAP_PCH AND count GREATER_EQUAL 4)
    target_precompile_headers(atlastap_${name} PRIVATE <nlohmann/json.hpp> <glm/glm.hpp>
                              <algorithm> <functional> <map> <memory> <optional> <string>
                              <string_view> <vector>)
  endif()
endfunction()

# atlastap_backend_sources(LIST [desktop-file.cpp ...]): drops from LIST the files of the other
# build's backends (see atlastap_module).
function(atlastap_backend_sources list)
  if(EMSCRIPTEN)
    set(other sdl)
  else()
    set(other web)
  endif()
  set(kept "")
  foreach(f ${${list}})
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${f})
    if(NOT "/${rel}" MATCHES "/${other}/" AND NOT (EMSCRIPTEN AND rel IN_LIST ARGN))
      list(APPEND kept ${f})
    endif()
  endforeach()
  set(${list} ${kept} PARENT_SCOPE)
endfunction()

# atlastap_test(name DEPS ... [LABELS ...] [SEPARATE file.cpp ...]): tests/<folder>/*.cpp as the
# program atlastap_tests_<name>. A new test file needs nothing here: it is found by the glob.
# With ATLASTAP_UNITY_TESTS the folder's files are compiled as one unit, which parses the game's
# headers, GoogleTest and nlohmann json once instead of once a file. Names local to a file (an
# anonymous namespace, a static) must then differ between the files of a folder; a file that
# keeps a clashing name is listed under SEPARATE and compiled on its own.
# A program with the label "window" is left out when ATLASTAP_WINDOW_TESTS is off.
function(atlastap_test name)
  cmake_parse_arguments(T "" "" "DEPS;LABELS;SEPARATE" ${ARGN})
  if("window" IN_LIST T_LABELS AND NOT ATLASTAP_WINDOW_TESTS)
    return()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(atlastap_tests_${name} ${srcs})
  atlastap_test_unity(atlastap_tests_${name} ${T_SEPARATE})
  target_link_libraries(atlastap_tests_${name} PRIVATE ${T_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(atlastap_tests_${name} PRIVATE
    ATLASTAP_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    ATLASTAP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(props TIMEOUT 600)
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(atlastap_tests_${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# atlastap_test_unity(target [file.cpp ...]): the target's files as one unit (see above), but for
# the files named, which are compiled on their own.
function(atlastap_test_unity target)
  if(NOT ATLASTAP_UNITY_TESTS)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  foreach(f ${ARGN})
    set_source_files_properties(${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
