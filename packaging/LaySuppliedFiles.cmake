# Lays the supplied files (the default sheet, the history) into a program folder, each only
# when no file of that name is there, so an edited sheet or a remembered history stays.
#   cmake -DSUPPLIED=<folder of the supplied files> -DFOLDER=<program folder> -P LaySuppliedFiles.cmake
file(GLOB supplied_files "${SUPPLIED}/*")
file(MAKE_DIRECTORY "${FOLDER}")
foreach(supplied_file ${supplied_files})
  get_filename_component(name "${supplied_file}" NAME)
  if(NOT EXISTS "${FOLDER}/${name}")
    file(COPY "${supplied_file}" DESTINATION "${FOLDER}")
    message(STATUS "Supplied: ${FOLDER}/${name}")
  endif()
endforeach()
