# Everything a Debian system expects beside the program (icons, man page, AppStream metainfo,
# copyright and changelog) and the CPack settings scripts/package.sh builds the .deb with.
set(TANDREL_APPSTREAM_ID "example.tandrel.Tandrel")
set(_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(_generated ${CMAKE_BINARY_DIR}/packaging)

# The engine library needs libApp, which lives beside it.
set_target_properties(TandrelMpv PROPERTIES INSTALL_RPATH "$ORIGIN")

foreach(_size 16x16 24x24 32x32 48x48 64x64 128x128)
  install(FILES ${PROJECT_SOURCE_DIR}/host/data/icons/${_size}/tandrel.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}/apps)
endforeach()

configure_file(${_packaging}/tandrel.metainfo.xml.in
  ${_generated}/${TANDREL_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${_generated}/${TANDREL_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the man page and the changelog compressed, reproducibly (no name, no time).
add_custom_command(OUTPUT ${_generated}/tandrel.1.gz ${_generated}/changelog.gz
  COMMAND gzip -9nc ${_packaging}/tandrel.1 > ${_generated}/tandrel.1.gz
  COMMAND gzip -9nc ${_packaging}/changelog > ${_generated}/changelog.gz
  DEPENDS ${_packaging}/tandrel.1 ${_packaging}/changelog VERBATIM)
add_custom_target(TandrelDocs ALL DEPENDS ${_generated}/tandrel.1.gz ${_generated}/changelog.gz)
install(FILES ${_generated}/tandrel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_generated}/changelog.gz ${_packaging}/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tandrel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tandrel)
set(CPACK_PACKAGE_VENDOR "Tandrel developers")
set(CPACK_PACKAGE_CONTACT "Tandrel developers <maintainers@tandrel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "media centre for the living-room screen")
# Lines kept under 80 characters, as the control file wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tandrel plays Live TV from channel lists, and films, series and music from"
  "media servers, WebDAV shares and local folders. It is made for a TV and is"
  "driven by a remote control as much as by keyboard and mouse.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TANDREL_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Library dependencies come from the binaries through dpkg-shlibdeps; scripts/package.sh adds
# the QML modules, which are loaded by name at run time and so named by no binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Remote libraries are opened at run time (missing: that remote stays off), so no binary
# names them either: the package recommends them.
list(APPEND TANDREL_PACKAGE_RECOMMENDS libcec6 libsdl2-2.0-0)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS ${TANDREL_PACKAGE_RECOMMENDS})
# IR remotes are read from lircd's socket with Qt alone: the daemon is the user's choice.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS lirc)

include(CPack)
