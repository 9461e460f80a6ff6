# Installing on Linux: the two programs, the desktop entry, the icon, the AppStream
# description and the copyright, in the places GNUInstallDirs names; `cpack` makes a .deb of the same files.
include(GNUInstallDirs)

set(RETORNO_APP_ID br.retorno.Retorno)
set(linux_packaging ${PROJECT_SOURCE_DIR}/packaging/linux)

install(TARGETS retorno retlist RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${linux_packaging}/${RETORNO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${linux_packaging}/${RETORNO_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${linux_packaging}/${RETORNO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The licence as Debian's machine-readable copyright file, made from LICENSE: its notice line
# gives the holder, its text follows with blank lines as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" license_notice "${license_text}")
set(license_holder ${CMAKE_MATCH_1})
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" license_terms "${license_text}")
string(STRIP "${license_terms}" license_terms)
string(REGEX REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REGEX REPLACE "\n" "\n " license_terms "${license_terms}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: retorno

Files: *
Copyright: ${license_holder}
License: Expat
 ${license_terms}
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/retorno)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME retorno)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lista arquivos de retorno do banco (CNAB 400)")
set(CPACK_PACKAGE_DESCRIPTION
    "A window and a command-line lister (retlist) for CNAB 400 bank return files: bill number, payment date, amount paid and credit date of every record, and the total.")
set(CPACK_PACKAGE_CONTACT "Retorno developers <retorno@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The programs go in stripped, as `cmake --install --strip` puts them: a user has no use for the
# build's debug information, which is most of their size.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Dependencies: the Qt libraries and the C++ run-time the programs link, found by
# dpkg-shlibdeps, and Qt's platform plug-ins (xcb, wayland), loaded at run time. Without
# dpkg-shlibdeps CPack would only warn and make a package that depends on the plug-ins alone:
# the package step checks for it (packaging/linux/cpack_checks.cmake).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# Qt's own texts (buttons, dialogs) in the desktop's language; English without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_PROJECT_CONFIG_FILE ${linux_packaging}/cpack_checks.cmake)
include(CPack)
