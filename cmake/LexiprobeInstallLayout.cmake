# Where each part of an installed tree goes, relative to the prefix.
#   Linux:   bin/lexiprobe, lib/lexiprobe/lexiprobe.so, share/lexiprobe/*.lpd,
#            share/man/man1/lexiprobe.1.gz, share/doc/lexiprobe/; the C
#            library lib/<triplet>/liblexiprobe.so.0 and include/lexiprobe.h,
#            the enchant provider lib/<triplet>/enchant-2/enchant_lexiprobe.so,
#            Emacs's start-up file share/emacs/site-lisp/lexiprobe-ispell.el
#   Windows: one folder holding lexiprobe.exe, lexiprobe.X32, the dictionaries,
#            README and licences, to drop beside a host or anywhere else.
# The program finds its module and dictionaries from its own folder through
# these relative paths, so an installed tree can be moved as a whole.
if(WIN32)
  set(LEXIPROBE_INSTALL_BINDIR .)
  set(LEXIPROBE_INSTALL_MODULEDIR .)
  set(LEXIPROBE_INSTALL_DICTDIR .)
  set(LEXIPROBE_INSTALL_DOCDIR .)
else()
  include(GNUInstallDirs)
  set(LEXIPROBE_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  # A private module, not a library others link: lib/lexiprobe, not the
  # multiarch library folder.
  set(LEXIPROBE_INSTALL_MODULEDIR lib/lexiprobe CACHE STRING "Folder of the installed module, under the prefix")
  set(LEXIPROBE_INSTALL_DICTDIR ${CMAKE_INSTALL_DATADIR}/lexiprobe CACHE STRING
      "Folder of the installed dictionaries, under the prefix")
  set(LEXIPROBE_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
  set(LEXIPROBE_INSTALL_MANDIR ${CMAKE_INSTALL_MANDIR})
  # The library others link, in Debian's multiarch folder under any prefix;
  # enchant's providers in the folder of that name beside it, where Debian's
  # enchant (and one built with that library folder) loads them.
  if(CMAKE_LIBRARY_ARCHITECTURE)
    set(lexiprobe_libdir lib/${CMAKE_LIBRARY_ARCHITECTURE})
  else()
    set(lexiprobe_libdir ${CMAKE_INSTALL_LIBDIR})
  endif()
  set(LEXIPROBE_INSTALL_LIBDIR ${lexiprobe_libdir} CACHE STRING "Folder of the installed C library, under the prefix")
  set(LEXIPROBE_INSTALL_ENCHANTDIR ${LEXIPROBE_INSTALL_LIBDIR}/enchant-2)
  set(LEXIPROBE_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
  set(LEXIPROBE_INSTALL_EMACSDIR ${CMAKE_INSTALL_DATADIR}/emacs/site-lisp)
endif()
foreach(folder BINDIR MODULEDIR DICTDIR LIBDIR)
  if(IS_ABSOLUTE "${LEXIPROBE_INSTALL_${folder}}")
    message(FATAL_ERROR "LEXIPROBE_INSTALL_${folder} (${LEXIPROBE_INSTALL_${folder}}) must be relative to the "
                        "prefix: the program finds its files from its own folder")
  endif()
endforeach()

# lexiprobe_layout_path(VAR FOLDER): FOLDER as the program reaches it from
# its own folder ("." when they are the same).
function(lexiprobe_layout_path var folder)
  file(RELATIVE_PATH path /prefix/${LEXIPROBE_INSTALL_BINDIR} /prefix/${folder})
  if(path STREQUAL "")
    set(path .)
  endif()
  set(${var} ${path} PARENT_SCOPE)
endfunction()
lexiprobe_layout_path(LEXIPROBE_MODULE_FROM_PROGRAM ${LEXIPROBE_INSTALL_MODULEDIR})
lexiprobe_layout_path(LEXIPROBE_DICTIONARIES_FROM_PROGRAM ${LEXIPROBE_INSTALL_DICTDIR})
if(LEXIPROBE_INSTALL_LIBDIR)
  lexiprobe_layout_path(LEXIPROBE_LIBRARY_FROM_PROGRAM ${LEXIPROBE_INSTALL_LIBDIR})
  file(RELATIVE_PATH LEXIPROBE_PROGRAM_FROM_LIBRARY /prefix/${LEXIPROBE_INSTALL_LIBDIR} /prefix/${LEXIPROBE_INSTALL_BINDIR})
else()
  set(LEXIPROBE_LIBRARY_FROM_PROGRAM .)
  set(LEXIPROBE_PROGRAM_FROM_LIBRARY .)
endif()

# lexiprobe_package_dictionary(FILE SOURCE LIST [LICENSE FILE]): installs a
# dictionary the build makes from the word list LIST. The list's licence (by
# default the copyright file of the Debian package that holds LIST) goes
# into the package's copyright notice.
function(lexiprobe_package_dictionary file)
  cmake_parse_arguments(arg "" "SOURCE;LICENSE" "" ${ARGN})
  if(NOT arg_LICENSE AND arg_SOURCE)
    file(REAL_PATH ${arg_SOURCE} real)
    execute_process(COMMAND dpkg-query -S ${real} OUTPUT_VARIABLE owner ERROR_QUIET RESULT_VARIABLE failed)
    if(NOT failed AND owner MATCHES "^([^:, ]+)")
      set(arg_LICENSE /usr/share/doc/${CMAKE_MATCH_1}/copyright)
    endif()
  endif()
  if(NOT arg_LICENSE OR NOT EXISTS ${arg_LICENSE})
    message(WARNING "No licence found for the word list ${arg_SOURCE} of ${file}: the package's notice lacks it")
    set(arg_LICENSE "")
  endif()
  get_filename_component(name ${file} NAME)
  install(FILES ${file} DESTINATION ${LEXIPROBE_INSTALL_DICTDIR})
  set_property(GLOBAL APPEND PROPERTY LEXIPROBE_PACKAGED_DICTIONARIES "${name}|${arg_SOURCE}|${arg_LICENSE}")
endfunction()

# The relative paths and the module's file name, as the program reads them.
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/generated/lexiprobe_install_layout.h CONTENT
"#pragma once
// Made by cmake/LexiprobeInstallLayout.cmake: the installed tree's folders
// as the program reaches them from its own folder, and the module's name.
namespace lexiprobe::install_layout {
inline constexpr char kModuleFolder[] = \"${LEXIPROBE_MODULE_FROM_PROGRAM}\";
inline constexpr char kDictionaryFolder[] = \"${LEXIPROBE_DICTIONARIES_FROM_PROGRAM}\";
inline constexpr char kModuleFileName[] = \"$<TARGET_FILE_NAME:lexiprobe_module>\";
// The C library's folder and the program's, each as reached from the other.
inline constexpr char kLibraryFromProgram[] = \"${LEXIPROBE_LIBRARY_FROM_PROGRAM}\";
inline constexpr char kProgramFromLibrary[] = \"${LEXIPROBE_PROGRAM_FROM_LIBRARY}\";
}  // namespace lexiprobe::install_layout
")
add_library(lexiprobe_install_layout INTERFACE)
target_include_directories(lexiprobe_install_layout INTERFACE ${PROJECT_BINARY_DIR}/generated)
