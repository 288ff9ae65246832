# Test registration: marovel_add_test(NAME <name> SOURCES ... LIBS ... [DISPLAY] [LABELS ...])
# A DISPLAY test needs an X server and a (null) sound device: it runs under its own Xvfb
# through tests/run_display.sh, with ALSOFT_DRIVERS=null.
set(MAROVEL_DISPLAY_RUNNER "${CMAKE_SOURCE_DIR}/tests/run_display.sh")
set(MAROVEL_LSAN_SUPP "${CMAKE_SOURCE_DIR}/tests/lsan.supp")

# Sanitizer builds: the runtime accepts the preloaded module keeper ahead of itself.
set(MAROVEL_ASAN_ENV "")
if(MAROVEL_SANITIZE)
  set(MAROVEL_ASAN_ENV "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:verify_asan_link_order=0;")
endif()

function(marovel_add_test)
  cmake_parse_arguments(T "DISPLAY" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  marovel_warnings(${T_NAME})
  set(labels ${T_LABELS})
  set(extra_env)
  if(T_DISPLAY)
    list(APPEND labels display)
    add_test(NAME ${T_NAME} COMMAND ${MAROVEL_DISPLAY_RUNNER} $<TARGET_FILE:${T_NAME}>)
    # The GL driver is unloaded at exit unless dlclose is kept from unloading it; then its leaks cannot be named.
    set(extra_env "LD_PRELOAD=$<TARGET_FILE:keep_modules>;")
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS "${labels}"
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "${extra_env}${MAROVEL_ASAN_ENV}ALSOFT_DRIVERS=null;MAROVEL_DATA=${MAROVEL_DATA_DIR};MAROVEL_SOURCE=${CMAKE_SOURCE_DIR};MAROVEL_BUILD=${CMAKE_BINARY_DIR};LSAN_OPTIONS=suppressions=${MAROVEL_LSAN_SUPP}:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# marovel_add_fuzzer(NAME <name> SOURCES ... LIBS ... CORPUS <dir>): a libFuzzer target, run by
# CTest for a short fixed time over its seed corpus (built only with MAROVEL_FUZZ and clang).
set(MAROVEL_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under CTest")
function(marovel_add_fuzzer)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT MAROVEL_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_include_directories(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  set(work "${CMAKE_BINARY_DIR}/fuzz-work/${F_NAME}")
  add_test(NAME ${F_NAME}
    COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${MAROVEL_LSAN_SUPP}
            sh -c "mkdir -p '${work}' && exec \"$0\" -max_total_time=${MAROVEL_FUZZ_SECONDS} -rss_limit_mb=2048 -artifact_prefix='${work}/' '${work}' '${F_CORPUS}'"
            $<TARGET_FILE:${F_NAME}>)
  set_tests_properties(${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
