# Fuzz harnesses: one program per folder under tests/fuzz/ (tests/fuzz/bignum builds fuzz_bignum),
# each defining LLVMFuzzerTestOneInput over one of the game's parsers.
#
# TW_FUZZ=ON (clang only) links them with libFuzzer and compiles the game's libraries with
# coverage, so the fuzzer is guided through the game's own code; add TW_SANITIZE=ON for ASan and
# UBSan. Without it the same harnesses are built against a small driver that runs every file of a
# corpus once, so the committed corpora (with every input that ever crashed) stay a regression
# test of the ordinary suite. scripts/fuzz.sh runs the fuzzers themselves.
option(TW_FUZZ "Build the fuzz harnesses with libFuzzer (clang)" OFF)

if(TW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TW_FUZZ needs clang (libFuzzer is part of clang's runtime); this build uses "
      "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER}. Configure with -DCMAKE_CXX_COMPILER=clang++ "
      "-DCMAKE_C_COMPILER=clang, or TW_COMPILER=clang with scripts/setup.sh.")
  endif()
  set(tw_fuzz_coverage -fsanitize=fuzzer-no-link)
  if(TW_SANITIZE)
    # clang 14 cannot emit UBSan's function-type check beside the coverage counters ("Cannot
    # represent a difference across sections" on coroutine code); every other check stays.
    list(APPEND tw_fuzz_coverage -fno-sanitize=function)
  endif()
  foreach(layer engine framework core bridge sea mainscreen forms startup app)
    get_target_property(tw_layer_type tw_${layer} TYPE)
    if(NOT tw_layer_type STREQUAL "INTERFACE_LIBRARY")
      target_compile_options(tw_${layer} PRIVATE ${tw_fuzz_coverage})
    endif()
  endforeach()
  # The big numbers' limb loops compare on every step: tracing those comparisons took over 40% of
  # the big-number harness's time and guides nothing (the parser's few characters come from the
  # harness's dictionary). Edge coverage stays.
  file(GLOB tw_bigint_sources ${CMAKE_SOURCE_DIR}/src/core/BigInteger*.cpp)
  set_source_files_properties(${tw_bigint_sources} TARGET_DIRECTORY tw_core
    PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
  # The coverage hooks need clang's runtime in every program that links the game.
  target_link_options(tw_engine INTERFACE -fsanitize=fuzzer-no-link)
endif()

file(GLOB tw_fuzz_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/fuzz/*)
foreach(dir ${tw_fuzz_dirs})
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  file(GLOB fsrc CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT fsrc)
    continue()
  endif()
  get_filename_component(name ${dir} NAME)
  add_executable(fuzz_${name} ${fsrc})
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz)
  target_link_libraries(fuzz_${name} PRIVATE tw_test_support PkgConfig::GMP)
  # Some harnesses boot the real game, which needs the built pictures and sounds.
  add_dependencies(fuzz_${name} tw_art tw_sounds)
  if(TW_FUZZ)
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer $<$<BOOL:${TW_SANITIZE}>:-fno-sanitize=function>)
    if(name STREQUAL "bignum")
      # The operators inlined from BigInteger.h, for the same reason as above.
      target_compile_options(fuzz_${name} PRIVATE -fno-sanitize-coverage=trace-cmp)
    endif()
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
  endif()
  # Every committed input once: no crash, no sanitizer report, no failed check.
  if(EXISTS ${dir}/corpus)
    add_test(NAME fuzz_corpus_${name} COMMAND fuzz_${name} -runs=0 ${dir}/corpus)
    set_tests_properties(fuzz_corpus_${name} PROPERTIES
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
  endif()
endforeach()
