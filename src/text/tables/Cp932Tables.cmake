# The code page's tables, made at build time by a program of their own from Qt's converter.
# Sets CP932_TABLES to the source it makes, for the library that reads and writes the files.
add_executable(miltena-cp932-tables ${CMAKE_CURRENT_LIST_DIR}/MakeCp932Tables.cpp)
target_link_libraries(miltena-cp932-tables PRIVATE Qt6::Core)
set(CP932_TABLES ${CMAKE_BINARY_DIR}/generated/Cp932Tables.cpp)
# Built with the sanitizers in checked builds; what Qt keeps until the end is no fault of the
# tables, so leaks are not reported there.
add_custom_command(OUTPUT ${CP932_TABLES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:miltena-cp932-tables> ${CP932_TABLES}
  DEPENDS miltena-cp932-tables
  COMMENT "Making the code page 932 tables")
