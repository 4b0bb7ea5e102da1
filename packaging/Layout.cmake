# Where the program's files go: build/app for make run and the tests, then the two install
# layouts and the Debian package.
include(GNUInstallDirs)

set(SUPPLIED_DIR ${CMAKE_SOURCE_DIR}/data)
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(LAY_SUPPLIED ${PACKAGING_DIR}/LaySuppliedFiles.cmake)

# build/app is a portable program folder: the program, its icon and the supplied files,
# laid in at every build only where missing, so a sheet edited while trying the program stays.
add_custom_target(supplied_files ALL
  COMMAND ${CMAKE_COMMAND} -DSUPPLIED=${SUPPLIED_DIR} -DFOLDER=${APP_DIR} -P ${LAY_SUPPLIED}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PACKAGING_DIR}/miltena-print.png ${APP_DIR}/
  VERBATIM)
add_dependencies(miltena-print supplied_files miltena-print-queues miltena-catalogue-server)

# Portable (make install PREFIX=~/MiltenaPrint): one program folder holding the program
# beside its files, and a menu entry in the user's own desktop-entry folder.
# System (the Debian package, cmake --install --prefix /usr): bin/ and share/; each user's
# files then live in the user's own data folder, seeded from share/miltena-print.
option(MILTENA_PORTABLE "Install as one portable program folder" OFF)

set(DESKTOP_TEMPLATE ${PACKAGING_DIR}/miltena-print.desktop.in)
if(MILTENA_PORTABLE)
  install(TARGETS miltena-print RUNTIME DESTINATION .)
  install(TARGETS miltena-print-queues LIBRARY DESTINATION .)
  install(FILES ${PACKAGING_DIR}/miltena-print.svg ${PACKAGING_DIR}/miltena-print.png DESTINATION .)
  install(CODE "
    set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -DSUPPLIED=${SUPPLIED_DIR} -DFOLDER=\${folder}
                            -P \"${LAY_SUPPLIED}\" COMMAND_ERROR_IS_FATAL ANY)
    if(DEFINED ENV{XDG_DATA_HOME} AND IS_ABSOLUTE \"\$ENV{XDG_DATA_HOME}\")
      set(entry_folder \"\$ENV{XDG_DATA_HOME}/applications\")
    else()
      set(entry_folder \"\$ENV{HOME}/.local/share/applications\")
    endif()
    set(DESKTOP_EXEC \"\\\"\${CMAKE_INSTALL_PREFIX}/miltena-print\\\"\")
    set(DESKTOP_ICON \"\${CMAKE_INSTALL_PREFIX}/miltena-print.svg\")
    set(entry \"\${entry_folder}/miltena-print.desktop\")
    configure_file(\"${DESKTOP_TEMPLATE}\" \"\$ENV{DESTDIR}\${entry}\" @ONLY)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${entry}\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\")
  ")
else()
  set(DESKTOP_EXEC miltena-print)
  set(DESKTOP_ICON miltena-print)
  configure_file(${DESKTOP_TEMPLATE} ${CMAKE_BINARY_DIR}/miltena-print.desktop @ONLY)
  set(MAN_PAGE ${CMAKE_BINARY_DIR}/miltena-print.1.gz)
  add_custom_command(OUTPUT ${MAN_PAGE}
    COMMAND gzip -9 -n -c ${PACKAGING_DIR}/miltena-print.1 > ${MAN_PAGE}
    DEPENDS ${PACKAGING_DIR}/miltena-print.1)
  add_custom_target(man_page ALL DEPENDS ${MAN_PAGE})

  install(TARGETS miltena-print RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The program's modules (the print queues, the command line's printouts) are its own,
  # found from the program's folder.
  set(PRINT_QUEUES_DIR ${CMAKE_INSTALL_LIBDIR}/miltena-print)
  install(TARGETS miltena-print-queues LIBRARY DESTINATION ${PRINT_QUEUES_DIR})
  file(RELATIVE_PATH PRINT_QUEUES_FROM_PROGRAM ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${PRINT_QUEUES_DIR})
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/startup/ProgramModule.cpp TARGET_DIRECTORY miltena_core
               APPEND PROPERTY COMPILE_DEFINITIONS MILTENA_MODULE_DIR="${PRINT_QUEUES_FROM_PROGRAM}")
  install(DIRECTORY ${SUPPLIED_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/miltena-print)
  install(FILES ${CMAKE_BINARY_DIR}/miltena-print.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PACKAGING_DIR}/miltena-print.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PACKAGING_DIR}/miltena-print.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
  # The other sizes of the icon theme, drawn from the SVG by tools/render-icons.sh.
  foreach(size 16 22 24 32 48 128 256)
    install(FILES ${PACKAGING_DIR}/icons/miltena-print-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME miltena-print.png)
  endforeach()
  # Sheet files are a type of their own, shown with the program's icon.
  install(FILES ${PACKAGING_DIR}/miltena-print.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME miltena-print.xml)
  install(FILES ${PACKAGING_DIR}/miltena-print.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
    RENAME local.miltena.MiltenaPrint.metainfo.xml)
  install(FILES ${MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # The licence as Debian reads it, and the changelog of the native version.
  set(DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/miltena-print)
  set(CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${CHANGELOG}
    COMMAND gzip -9 -n -c ${PACKAGING_DIR}/changelog > ${CHANGELOG}
    DEPENDS ${PACKAGING_DIR}/changelog)
  add_custom_target(changelog ALL DEPENDS ${CHANGELOG})
  install(FILES ${PACKAGING_DIR}/copyright ${CHANGELOG} DESTINATION ${DOC_DIR})
endif()

# Removes what the last install listed in its manifest; never the user's own files.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt -P ${PACKAGING_DIR}/Uninstall.cmake
  VERBATIM)

# The Debian package (make package): the system layout under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME miltena-print)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ミルテナプリント maintainers <maintainers@miltena-print.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Prints a disk's folder list on a sticker label or a case insert")
# The summary is the synopsis line; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "ミルテナプリント reads the folder names of a disk (a USB stick, an SD card, a CD,
any mounted volume) into 175 editable cells and prints them on one label of a
partly used sticker sheet, or as an MO-case or CD-case insert, on a printer or
as a PDF file. Each user's sheets, history and PDFs are kept in
~/.local/share/miltena-print.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time, not linked: the Japanese and Latin print fonts and Qt's Japanese buttons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-liberation, qt6-translations-l10n")
# The label products the template chooser lists; without them it says how to get them. Qt's
# Wayland platform, for Wayland sessions without XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "glabels-data, qt6-wayland")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
