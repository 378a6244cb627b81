# Helpers shared by the folders' CMakeLists.

set(WIN16_FUZZ_SECONDS 15 CACHE STRING "How long CTest runs each fuzz target")

# win16_add_gtest(NAME SOURCES... [LIBS libs...]): a GoogleTest executable registered with CTest.
# Tests built from files named test_display_*.cpp or test_sdl_*.cpp drive the one X display (pointer
# and keyboard), so they take turns.
function(win16_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  # The tests' shared support comes first, so that the runtime the test links resolves what it calls.
  set(support "")
  if(TARGET win16_test_support)
    set(support win16_test_support)
  endif()
  target_link_libraries(${name} PRIVATE ${support} ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set(lock "")
  foreach(source ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
    get_filename_component(stem ${source} NAME_WE)
    if(stem MATCHES "^test_(display|sdl)_")
      set(lock RESOURCE_LOCK x_display)
    endif()
  endforeach()
  include(GoogleTest)
  # Cases go by their GoogleTest names: a parameter's bytes would otherwise be part of the name.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${lock} ENVIRONMENT
    "WIN16_MODULE_PATH=${WIN16_MODULE_DIR}:${WIN16_TEST_MODULE_DIR};WIN16_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# win16_add_benchmark(NAME SOURCES... [LIBS libs...]): a Google Benchmark executable (not a test).
function(win16_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# win16_add_fuzzer(NAME SOURCES... [LIBS libs...]): a libFuzzer target, smoke-run by CTest on its corpus.
function(win16_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  set(work ${CMAKE_BINARY_DIR}/fuzz-work/${name})
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env sh -c
      "mkdir -p '${work}' && if [ -d '${corpus}' ]; then cp -r '${corpus}/.' '${work}/'; fi && \
       exec '$<TARGET_FILE:${name}>' -max_total_time=${WIN16_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048 -artifact_prefix='${work}/' '${work}'")
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()

# win16_add_test_folder(LIBS libs... [WHOLE_SYSTEM tests...]): every test_*.cpp in the calling folder
# becomes its own GoogleTest executable, so one broken suite never keeps the others from building. The
# executable is named after the folder's path under tests/ (user/controls/test_edit.cpp gives
# user_controls_test_edit). The files listed under WHOLE_SYSTEM run on the shared runtime instead of LIBS:
# a piece of a lower layer that only shows in a whole system.
function(win16_add_test_folder)
  cmake_parse_arguments(ARG "" "" "LIBS;WHOLE_SYSTEM" ${ARGN})
  file(RELATIVE_PATH component ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" component ${component})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  foreach(test ${tests})
    get_filename_component(stem ${test} NAME_WE)
    get_filename_component(file ${test} NAME)
    set(libs ${ARG_LIBS})
    if(file IN_LIST ARG_WHOLE_SYSTEM)
      set(libs win16 win16_internal)
    endif()
    win16_add_gtest(${component}_${stem} SOURCES ${test} LIBS ${libs})
  endforeach()
endfunction()

# Further helpers live beside this file, one concern each.
file(GLOB win16_cmake_helpers ${CMAKE_CURRENT_LIST_DIR}/Win16*.cmake)
foreach(helper ${win16_cmake_helpers})
  if(NOT helper STREQUAL CMAKE_CURRENT_LIST_FILE)
    include(${helper})
  endif()
endforeach()
