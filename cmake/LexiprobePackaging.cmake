# What `cmake --install` puts where (see LexiprobeInstallLayout.cmake), the
# package's copyright notice, and the packages CPack makes from the installed
# tree: a .deb on Linux, a .zip of the Windows folder.
#   cmake --install build --prefix ~/.local
#   cpack --config build/CPackConfig.cmake -B build/packages

install(TARGETS lexiprobe RUNTIME DESTINATION ${LEXIPROBE_INSTALL_BINDIR})
install(TARGETS lexiprobe_module LIBRARY DESTINATION ${LEXIPROBE_INSTALL_MODULEDIR})

# lexiprobe(1), made from the --help texts by the program built for it;
# compressed as Debian keeps man pages (gzip -n: no name or time inside, so
# the same page makes the same bytes).
if(NOT WIN32 AND TARGET lexiprobe_man_page)
  set(man_page ${PROJECT_BINARY_DIR}/lexiprobe.1)
  add_custom_command(OUTPUT ${man_page}.gz
    COMMAND lexiprobe_man_page ${man_page}
    COMMAND gzip -9 -n -k -f ${man_page}
    DEPENDS lexiprobe_man_page
    COMMENT "Making the man page lexiprobe.1 from the --help texts"
    VERBATIM)
  add_custom_target(lexiprobe_man_page_gz ALL DEPENDS ${man_page}.gz)
  install(FILES ${man_page}.gz DESTINATION ${LEXIPROBE_INSTALL_MANDIR}/man1)
endif()

# The copyright notice of everything in the package: lexiprobe's licence,
# each dictionary's word list, and on Windows the MinGW-w64 runtime that the
# programs carry inside.
set(notice "lexiprobe ${PROJECT_VERSION}\n\n")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(APPEND notice "${licence}")
set(notice_inputs ${PROJECT_SOURCE_DIR}/LICENSE)
# The dictionaries, as lexiprobe_package_dictionary recorded them where each is made.
get_property(dictionaries GLOBAL PROPERTY LEXIPROBE_PACKAGED_DICTIONARIES)
foreach(entry IN LISTS dictionaries)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 source)
  list(GET entry 2 source_licence)
  string(APPEND notice "\n\n${name}\n\nBuilt from the word list ${source}")
  if(source_licence)
    file(READ ${source_licence} text)
    string(APPEND notice ", whose copyright and licence (${source_licence}) follow.\n\n${text}")
    list(APPEND notice_inputs ${source_licence})
  else()
    string(APPEND notice ".\n")
  endif()
endforeach()
if(WIN32)
  set(LEXIPROBE_MINGW_COPYRIGHT /usr/share/doc/mingw-w64-common/copyright CACHE FILEPATH
      "Copyright of the MinGW-w64 runtime linked into the Windows programs")
  if(EXISTS ${LEXIPROBE_MINGW_COPYRIGHT})
    file(READ ${LEXIPROBE_MINGW_COPYRIGHT} text)
    string(APPEND notice "\n\nlexiprobe.exe carries parts of the MinGW-w64 runtime "
                         "(among them winpthreads), whose copyright and licences follow.\n\n${text}")
    list(APPEND notice_inputs ${LEXIPROBE_MINGW_COPYRIGHT})
  else()
    message(WARNING "${LEXIPROBE_MINGW_COPYRIGHT} not found: the package's notice lacks the MinGW-w64 runtime")
  endif()
  set(notice_file ${PROJECT_BINARY_DIR}/COPYRIGHT.txt)
  set(licence_name LICENSE.txt)
else()
  set(notice_file ${PROJECT_BINARY_DIR}/copyright)
  set(licence_name LICENSE)
endif()
# Written through a copy so that an unchanged notice keeps its time stamp.
file(WRITE ${notice_file}.new "${notice}")
configure_file(${notice_file}.new ${notice_file} COPYONLY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${notice_inputs})

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${notice_file} DESTINATION ${LEXIPROBE_INSTALL_DOCDIR})
# The reference pages the README links to, beside it as in the source tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/doc/ DESTINATION ${LEXIPROBE_INSTALL_DOCDIR}/doc FILES_MATCHING PATTERN "*.md")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${LEXIPROBE_INSTALL_DOCDIR} RENAME ${licence_name})

# Packages.
set(CPACK_PACKAGE_NAME lexiprobe)
set(CPACK_PACKAGE_VENDOR "the lexiprobe developers")
set(CPACK_PACKAGE_CONTACT "the lexiprobe developers <lexiprobe@invalid>" CACHE STRING
    "Maintainer named in the packages")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-list spell checker: a plug-in module and its command line")
set(CPACK_PACKAGE_DESCRIPTION
    "lexiprobe checks words against a read-only binary word-list dictionary. The
package holds the plug-in module a scripting host loads, the lexiprobe command
that builds, verifies and inspects dictionaries and checks text through that
module (hunspell-style -l, the ispell pipe -a for editors), a C library and
an enchant provider that check the same way, Emacs's start-up file for it,
and an American English dictionary.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME lexiprobe-${PROJECT_VERSION}-win32)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION text)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE i386)
  endif()
  # dpkg-shlibdeps (dpkg-dev) reads the libraries the programs need; an -m32
  # build links the lib32 libraries, which it would name instead of the i386
  # packages, and without the tool the same list is given by hand.
  # Emacs's start-up file is the one file in /etc: a configuration file the
  # user may change, which an upgrade keeps.
  file(WRITE ${PROJECT_BINARY_DIR}/deb-control/conffiles "/etc/emacs/site-start.d/50lexiprobe.el\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/deb-control/conffiles)
  find_program(LEXIPROBE_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(LEXIPROBE_DPKG_SHLIBDEPS AND NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 12)")
  endif()
endif()
include(CPack)
