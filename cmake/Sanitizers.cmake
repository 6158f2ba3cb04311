# Hostile-input builds. MEROVA_SANITIZE builds everything (tests included)
# with AddressSanitizer and UndefinedBehaviorSanitizer; MEROVA_FUZZ adds the
# libFuzzer targets under fuzz/ (clang only) on top of the same sanitizers.
option(MEROVA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(MEROVA_FUZZ "Build the libFuzzer targets (clang; implies the sanitizers)" OFF)

if(MEROVA_SANITIZE OR MEROVA_FUZZ)
  # UB is fatal so that a finding fails the test that hit it instead of
  # scrolling past in the output.
  set(MEROVA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  add_compile_options(${MEROVA_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
  # Line tables are all the reports' stack traces need, and they build far
  # faster than full debug information.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only")
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only")
  else()
    set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1")
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1")
  endif()
endif()

if(MEROVA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MEROVA_FUZZ needs clang (scripts/fuzz sets it up)")
  endif()
  # Coverage instrumentation for the whole library; only the fuzz targets
  # link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
