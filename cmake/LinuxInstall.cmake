# Installing on Linux: the two programs, the desktop entry, the icon and the AppStream
# description, in the places GNUInstallDirs names; `cpack` makes a .deb of the same files.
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME retorno)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lista arquivos de retorno do banco (CNAB 400)")
set(CPACK_PACKAGE_DESCRIPTION
    "A window and a command-line lister (retlist) for CNAB 400 bank return files: bill number, payment date, amount paid and credit date of every record, and the total.")
set(CPACK_PACKAGE_CONTACT "Retorno developers <retorno@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Dependencies: the Qt libraries and the C++ run-time the programs link, found by
# dpkg-shlibdeps, and Qt's platform plug-ins (xcb, wayland), loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# Qt's own texts (buttons, dialogs) in the desktop's language; English without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
include(CPack)
