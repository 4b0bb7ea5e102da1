# Removes what the last install wrote, as its manifest lists it. The supplied files laid into a
# portable folder, and everything the program wrote since (history, sheets, PDFs), are not in
# the manifest and stay.
#   cmake -DMANIFEST=<build>/install_manifest.txt -P Uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (install first).")
endif()
file(STRINGS "${MANIFEST}" installed_files)
foreach(installed_file ${installed_files})
  if(EXISTS "$ENV{DESTDIR}${installed_file}" OR IS_SYMLINK "$ENV{DESTDIR}${installed_file}")
    message(STATUS "Removing: $ENV{DESTDIR}${installed_file}")
    file(REMOVE "$ENV{DESTDIR}${installed_file}")
  endif()
endforeach()
