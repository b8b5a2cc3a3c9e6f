# Each folder of engine/ and game/ is one static library, atlastap_<name>, built from every .cpp
# below it; each folder of tests/ is one GoogleTest program. A folder names only what it uses,
# so that a half-finished folder never stops the others from building.

function(atlastap_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(atlastap_${name} STATIC ${srcs})
  target_include_directories(atlastap_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(atlastap_${name} PUBLIC ${M_DEPS})
endfunction()

# atlastap_test(name DEPS ...): tests/<folder>/*.cpp as the program atlastap_tests_<name>.
function(atlastap_test name)
  cmake_parse_arguments(T "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(atlastap_tests_${name} ${srcs})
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
