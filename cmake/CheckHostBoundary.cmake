# Checks that minihost sees the plug-in only as a host would: it includes no
# plug-in header outside plugin/host/, and those headers include nothing of
# the plug-in beyond their own folder.
#   cmake -DSOURCE_DIR=<project source> -P CheckHostBoundary.cmake
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/minihost/*.h" "${SOURCE_DIR}/minihost/*.cpp"
     "${SOURCE_DIR}/plugin/host/*.h")
if(NOT files)
  message(FATAL_ERROR "no sources under ${SOURCE_DIR}/minihost")
endif()
set(problems "")
foreach(file IN LISTS files)
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"plugin/")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "\"plugin/host/[^/\"]+\"")
      list(APPEND problems "${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "plug-in headers outside plugin/host/:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files include only plugin/host/ of the plug-in")
