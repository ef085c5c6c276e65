# Helpers shared by the test folders.
include_guard(GLOBAL)
include(GoogleTest)

set(PIXVANE_TEST_DATA ${CMAKE_SOURCE_DIR}/tests/data)

# A GoogleTest executable over the core library; each test becomes a ctest entry.
function(pixvane_core_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE pixvane_test_support GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE PIXVANE_TEST_DATA="${PIXVANE_TEST_DATA}"
                                             PIXVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS core)
endfunction()

# A Qt Test executable driving the real windows; run under an X server. The
# window tests share that one display, so they take turns: two programs raising
# windows at once would steal each other's activation and focus.
function(pixvane_gui_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE pixvane_ui pixvane_test_support Qt6::Test)
  target_compile_definitions(${name} PRIVATE PIXVANE_TEST_DATA="${PIXVANE_TEST_DATA}"
                                             PIXVANE_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                             PIXVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS gui TIMEOUT 300 RESOURCE_LOCK x_display)
endfunction()

# A fuzz target: always a replay program that runs the target over the saved
# corpus as an ordinary test; with PIXVANE_FUZZ also the libFuzzer binary, and
# a test (label fuzz) that runs it once over the corpus, so that it cannot rot.
function(pixvane_fuzz_target name source corpus_dir)
  add_executable(${name}_replay ${source} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
  target_link_libraries(${name}_replay PRIVATE pixvane_core)
  add_test(NAME ${name}_replay COMMAND ${name}_replay ${corpus_dir})
  set_tests_properties(${name}_replay PROPERTIES LABELS core)
  if(PIXVANE_FUZZ)
    add_executable(${name}_fuzzer ${source})
    target_compile_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name}_fuzzer PRIVATE pixvane_core)
    add_test(NAME ${name}_fuzzer_corpus COMMAND ${name}_fuzzer -runs=0 ${corpus_dir})
    set_tests_properties(${name}_fuzzer_corpus PROPERTIES LABELS fuzz)
  endif()
endfunction()
