# GoogleTest, the way each test area registers its program, and the check of
# the module's exports.
include(GoogleTest)

# A cross or -m32 build cannot use the distribution's 64-bit GoogleTest: it is
# built from source with the same compiler and flags.
set(LEXIPROBE_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources, built when no GoogleTest for the target is installed")
if(CMAKE_CROSSCOMPILING)
  find_package(GTest QUIET)  # only under the cross root
elseif(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_HOST_SYSTEM_PROCESSOR MATCHES "x86_64|amd64|AMD64")
  # -m32 on a 64-bit machine: a GoogleTest found here would be 64-bit.
else()
  find_package(GTest REQUIRED)
endif()
if(NOT GTest_FOUND)
  if(NOT EXISTS ${LEXIPROBE_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest for the target and no sources at ${LEXIPROBE_GTEST_SOURCE} (apt-get install googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Our warning flags are not GoogleTest's business.
  get_directory_property(lexiprobe_saved_options COMPILE_OPTIONS)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
  add_subdirectory(${LEXIPROBE_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${lexiprobe_saved_options}")
endif()

# lexiprobe_add_gtest(target [gtest_discover_tests options...])
# Natively every test case becomes a ctest test. Under an emulator (wine) a
# start costs time and listing the cases is fragile, so the program runs as
# a few ctest tests, GoogleTest's shards (target/1of4, ...): they run side
# by side and each one's result shows as it ends. WORKING_DIRECTORY and
# TEST_FILTER apply there too.
set(LEXIPROBE_EMULATOR_SHARDS 4 CACHE STRING "ctest tests per test program under an emulator")
function(lexiprobe_add_gtest target)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    cmake_parse_arguments(arg "" "WORKING_DIRECTORY;TEST_FILTER" "" ${ARGN})
    if(NOT arg_WORKING_DIRECTORY)
      set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    set(filter "")
    if(arg_TEST_FILTER)
      set(filter --gtest_filter=${arg_TEST_FILTER})
    endif()
    set(shards ${LEXIPROBE_EMULATOR_SHARDS})
    if(shards LESS_EQUAL 1)
      add_test(NAME ${target} COMMAND ${target} ${filter} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
      return()
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(name ${target}/${number}of${shards})
      add_test(NAME ${name} COMMAND ${target} ${filter} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
  else()
    # The sessions under test keep the indexes they make in a data folder of
    # the build's, not the user's.
    cmake_parse_arguments(discover "" "" "PROPERTIES" ${ARGN})
    gtest_discover_tests(${target} ${discover_UNPARSED_ARGUMENTS}
                         PROPERTIES ${discover_PROPERTIES} ENVIRONMENT "XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test-data-home")
  endif()
endfunction()

# lexiprobe_add_gtest_case(target case [LABELS label...])
# One case as a ctest test of its own, on every platform. A case that calls
# GTEST_SKIP (it cannot run here) is reported by ctest as skipped.
function(lexiprobe_add_gtest_case target case)
  cmake_parse_arguments(arg "" "" "LABELS" ${ARGN})
  add_test(NAME ${case} COMMAND ${target} --gtest_filter=${case})
  set_tests_properties(${case} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  if(arg_LABELS)
    set_tests_properties(${case} PROPERTIES LABELS "${arg_LABELS}")
  endif()
endfunction()

add_test(NAME module_interface
  COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:lexiprobe_module>
          -DOBJDUMP=${CMAKE_OBJDUMP} -DNM=${CMAKE_NM}
          -P ${CMAKE_CURRENT_LIST_DIR}/CheckModuleInterface.cmake)
if(WIN32)
  add_test(NAME module_imports
    COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:lexiprobe_module> -DOBJDUMP=${CMAKE_OBJDUMP}
            -DIMPORTS=${PROJECT_SOURCE_DIR}/plugin/frame/windows_imports.txt
            -P ${CMAKE_CURRENT_LIST_DIR}/CheckModuleImports.cmake)
endif()
