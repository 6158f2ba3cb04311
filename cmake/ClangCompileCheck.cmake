# The whole tree must compile with clang too (the sanitizer and fuzz builds use
# it), so that a construct only GCC accepts shows up in every test run rather
# than the next time somebody builds with the sanitizers. One test per target
# runs scripts/clang-compile.cmake over the target's compile commands, all of
# its sources as one translation unit, syntax only. A build made with clang
# needs no such check.

function(merova_collect_targets dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    merova_collect_targets("${subdir}" sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(merova_add_clang_compile_tests)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  find_program(clangxx NAMES clang++-14 clang++ NO_CACHE)
  merova_collect_targets("${PROJECT_SOURCE_DIR}" targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    if(clangxx)
      add_test(NAME clang_compile.${target}
        COMMAND ${CMAKE_COMMAND}
                -DCOMPILE_COMMANDS=${PROJECT_BINARY_DIR}/compile_commands.json
                -DTARGET=${target}
                -DCLANGXX=${clangxx}
                -DWORK_DIR=${PROJECT_BINARY_DIR}/clang-compile
                -P ${PROJECT_SOURCE_DIR}/scripts/clang-compile.cmake)
    else()
      # A machine not set up by scripts/setup: said, and skipped.
      add_test(NAME clang_compile.${target}
        COMMAND sh -c "echo 'clang++ is not installed; scripts/setup installs it'; exit 77")
    endif()
    set_tests_properties(clang_compile.${target} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
  endforeach()
endfunction()
