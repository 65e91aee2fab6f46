# The generated tables in the tree are what the generator makes from the
# utf8proc installed: a new utf8proc or a changed generator shows here.
#   cmake -DGENERATOR=... -DSOURCE=<tree>/text -DWORK=<dir> -P check_tables_current.cmake
foreach(table classes:char_class_table compositions:composition_table)
  string(REPLACE ":" ";" parts ${table})
  list(GET parts 0 what)
  list(GET parts 1 file)
  execute_process(COMMAND ${GENERATOR} ${what} OUTPUT_FILE ${WORK}/${file}.cpp RESULT_VARIABLE failed
                  ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "${GENERATOR} ${what} failed")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${file}.cpp ${SOURCE}/${file}.cpp
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "text/${file}.cpp is not what the generator makes now: regenerate it with\n"
                        "  ${GENERATOR} ${what} > text/${file}.cpp")
  endif()
endforeach()
