# Shared build rules: warnings, sanitizers, tests, fuzzers and benchmarks.

add_compile_options(-Wall -Wextra)

if(ZV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(ZV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZV_FUZZ needs clang (configure with the 'fuzz' preset)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(fuzzers)
endif()

set(ZV_TEST_DIR ${CMAKE_BINARY_DIR}/tests)
set(ZV_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
set(ZV_BENCH_DIR ${CMAKE_BINARY_DIR}/benchmarks)

# zv_program_part(<targets...>)
# What the program needs beside it in the program folder (libraries it loads, data files):
# the target "program" builds these with ZepraViewer and nothing of the tests or benchmarks.
function(zv_program_part)
  set_property(GLOBAL APPEND PROPERTY ZV_PROGRAM_PARTS ${ARGN})
endfunction()

# zv_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; every case becomes a CTest test, run headless.
function(zv_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(ZV_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zv_testpaths GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZV_TEST_DIR})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${ZV_TEST_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
endfunction()

# zv_add_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# Built only with ZV_FUZZ; tests/fuzz/run.sh runs every fuzz_* binary.
function(zv_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ZV_FUZZ)
    return()
  endif()
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZV_FUZZ_DIR})
  add_dependencies(fuzzers fuzz_${name})
endfunction()

# zv_add_bench(<name> SOURCES <files...> LIBS <targets...>)
# Google Benchmark programs; built by the ordinary build, run by bench/run.sh.
function(zv_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ZV_BENCH OR ZV_FUZZ OR ZV_SANITIZE)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} zv_testpaths benchmark::benchmark)
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZV_BENCH_DIR})
endfunction()

# zv_glob_library(<target> STATIC|SHARED LIBS <targets...>)
# A library made of every *.cpp beside its CMakeLists.txt (tests/ and fuzz/ excluded),
# with tests/*.cpp as its test executable <target>_tests.
# Includes are written from the repository root: #include "platform/ui/Text.h".
function(zv_glob_library target kind)
  cmake_parse_arguments(ARG "" "" "LIBS;TEST_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # ZV_PORTABLE_KERNELS reaches only the sources that name it (the pixel kernels with an SSE2
  # path), so that the rest of a portable build is the default build's objects again, from
  # the compiler cache.
  if(ZV_PORTABLE_KERNELS)
    foreach(source IN LISTS sources)
      file(STRINGS ${source} portable REGEX "ZV_PORTABLE_KERNELS" LIMIT_COUNT 1)
      if(portable)
        set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS ZV_PORTABLE_KERNELS)
      endif()
    endforeach()
  endif()
  add_library(${target} ${kind} ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(tests)
    zv_add_test(${target}_tests SOURCES ${tests} LIBS ${target} ${ARG_TEST_LIBS})
  endif()
endfunction()
