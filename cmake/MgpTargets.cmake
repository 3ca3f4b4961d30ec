# Project-wide compiler settings and the helpers every layer uses to declare
# its tests, benchmarks and fuzzers.

add_compile_options(-Wall -Wextra -Wpedantic)
if(MGP_WERROR)
  add_compile_options(-Werror)
  # g++ 12 reports -Wrestrict on libstdc++'s own string concatenation in
  # optimised builds (a known false positive); it stays a warning there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-error=restrict)
  endif()
endif()

if(MGP_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(MGP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "MGP_FUZZ needs clang (configure with CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(mgp_fuzzers)
endif()

find_package(GTest REQUIRED)
include(GoogleTest)

# mgp_add_test(<name> SOURCES <files...> LIBS <targets...> [REAL_CLOCK])
# One GoogleTest executable; each TEST becomes its own CTest case.
# REAL_CLOCK: its cases run whole processes on the real clock (the module against a
# live server); each counts as several of ctest's job slots, so that a parallel run
# does not starve them of the processor time their waits assume.
set(MGP_REAL_CLOCK_TEST_SLOTS 3)
function(mgp_add_test name)
  cmake_parse_arguments(ARG "REAL_CLOCK" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(MGP_FUZZ)
    return()  # the fuzz configuration builds fuzzers only
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(slots 1)
  if(ARG_REAL_CLOCK)
    set(slots ${MGP_REAL_CLOCK_TEST_SLOTS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_LABELS};unit" PROCESSORS ${slots}
    DISCOVERY_TIMEOUT 60)
endfunction()

# mgp_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# Built in every configuration so that it keeps compiling; run by scripts/bench.
function(mgp_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(MGP_FUZZ OR NOT MGP_BENCH)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# mgp_add_fuzzer(<name> SOURCES <files...> LIBS <targets...> [SECONDS n] [SEEDS dir])
# A libFuzzer target, and a CTest case (label "fuzz") that runs it for a short,
# bounded time from an empty corpus, or from the inputs in SEEDS (read only;
# what the run finds goes to the corpus folder).
function(mgp_add_fuzzer name)
  cmake_parse_arguments(ARG "" "SECONDS;SEEDS" "SOURCES;LIBS" ${ARGN})
  if(NOT MGP_FUZZ)
    return()
  endif()
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 20)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(mgp_fuzzers ${name})
  set(corpus "${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus")
  file(MAKE_DIRECTORY "${corpus}")
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${ARG_SECONDS} -rss_limit_mb=2048 -print_final_stats=1 "${corpus}" ${ARG_SEEDS})
  set_tests_properties(${name} PROPERTIES LABELS "fuzz" TIMEOUT 300)
endfunction()
