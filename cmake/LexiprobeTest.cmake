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
# start costs seconds and listing the cases is fragile, so the whole program
# is one test.
function(lexiprobe_add_gtest target)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    cmake_parse_arguments(arg "" "WORKING_DIRECTORY" "" ${ARGN})
    if(NOT arg_WORKING_DIRECTORY)
      set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
  else()
    gtest_discover_tests(${target} ${ARGN})
  endif()
endfunction()

add_test(NAME module_interface
  COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:lexiprobe_module>
          -DOBJDUMP=${CMAKE_OBJDUMP} -DNM=${CMAKE_NM}
          -P ${CMAKE_CURRENT_LIST_DIR}/CheckModuleInterface.cmake)
