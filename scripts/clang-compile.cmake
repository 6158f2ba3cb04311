# Compiles the sources of one target with clang, syntax only, as one
# translation unit per set of compile flags: the same files and flags the build
# gave GCC (from compile_commands.json), without GCC's precompiled header.
# Sources of one target share no file-local names, so they fit in one unit.
#
#   cmake -DCOMPILE_COMMANDS=<build>/compile_commands.json -DTARGET=<name>
#         -DCLANGXX=<clang++> -DWORK_DIR=<dir> -P scripts/clang-compile.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${CLANGXX}")
  message(FATAL_ERROR "No clang++ at '${CLANGXX}'; scripts/setup installs it")
endif()

file(READ "${COMPILE_COMMANDS}" commands_json)
string(JSON count LENGTH "${commands_json}")

set(flag_sets "")
set(entry_count 0)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON entry GET "${commands_json}" ${index})
  string(JSON command GET "${entry}" command)
  if(NOT command MATCHES " -o [^ ]*CMakeFiles/${TARGET}\\.dir/")
    continue()
  endif()
  string(JSON file GET "${entry}" file)
  string(JSON directory GET "${entry}" directory)
  # Generated code (the meta-object compiler's output, the header
  # precompilation unit) and C sources are not ours to check.
  if(file MATCHES "(mocs_compilation\\.cpp|cmake_pch\\.hxx\\.cxx|\\.c)$")
    continue()
  endif()
  separate_arguments(arguments UNIX_COMMAND "${command}")
  list(POP_FRONT arguments)
  set(flags "")
  set(skip_next FALSE)
  foreach(argument ${arguments})
    if(skip_next)
      set(skip_next FALSE)
    elseif(argument MATCHES "^-(o|c|include)$")
      set(skip_next TRUE)
    elseif(NOT argument STREQUAL "-Winvalid-pch")
      list(APPEND flags "${argument}")
    endif()
  endforeach()
  string(SHA1 flags_key "${directory};${flags}")
  if(NOT flags_key IN_LIST flag_sets)
    list(APPEND flag_sets ${flags_key})
    set(flags_${flags_key} "${flags}")
    set(directory_${flags_key} "${directory}")
    set(sources_${flags_key} "")
  endif()
  string(APPEND sources_${flags_key} "#include \"${file}\"\n")
  math(EXPR entry_count "${entry_count} + 1")
endforeach()

if(entry_count EQUAL 0)
  message("No C++ sources of ${TARGET} in ${COMPILE_COMMANDS}")
  return()
endif()

file(MAKE_DIRECTORY "${WORK_DIR}")
set(failed FALSE)
set(unit_number 0)
foreach(flags_key ${flag_sets})
  set(unit "${WORK_DIR}/${TARGET}_${unit_number}.cxx")
  math(EXPR unit_number "${unit_number} + 1")
  file(WRITE "${unit}" "${sources_${flags_key}}")
  execute_process(
    COMMAND "${CLANGXX}" -fsyntax-only -w ${flags_${flags_key}} "${unit}"
    WORKING_DIRECTORY "${directory_${flags_key}}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "clang does not compile ${TARGET}")
endif()
message("clang compiles the ${entry_count} compile units of ${TARGET}")
