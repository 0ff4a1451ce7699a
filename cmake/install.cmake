# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules and the Debian package of the three programs. Included last by the top-level
# CMakeLists.txt, so every target exists; `./build.sh package` builds the package.
include(GNUInstallDirs)

# The day the release of PROJECT_VERSION was made, for the AppStream release entry.
set(QUENTARO_RELEASE_DATE "2026-12-20")
# The desktop entry, the AppStream component and QGuiApplication::desktopFileName share this id.
set(QUENTARO_APP_ID "org.quentaro.Quentaro")
set(QUENTARO_RAVEMO_ID "org.quentaro.Ravemo32")

set(QUENTARO_DOC_DIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/quentaro")
set(QUENTARO_EXAMPLES_DIR "${QUENTARO_DOC_DIR}/examples")
set(data "${CMAKE_SOURCE_DIR}/data")
set(generated "${CMAKE_BINARY_DIR}/install-data")

install(TARGETS Quentaro95 quentaro Ravemo32 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES "${data}/${QUENTARO_APP_ID}.desktop" "${data}/${QUENTARO_RAVEMO_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(icons "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${data}/icons/quentaro.svg" DESTINATION ${icons}/scalable/apps RENAME ${QUENTARO_APP_ID}.svg)
install(FILES "${data}/ravemo32-lock.svg" DESTINATION ${icons}/scalable/apps RENAME ${QUENTARO_RAVEMO_ID}.svg)
install(DIRECTORY "${data}/icons/hicolor/" DESTINATION ${icons} FILES_MATCHING PATTERN "*.png")

# The man pages name the installed folders and the version; they are installed gzipped, without
# the time stamp gzip would put in (the package stays the same when built again). The German pages
# go to the man folder of the language.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(QUENTARO_DOC_DIR_FULL "${CMAKE_INSTALL_PREFIX}/${QUENTARO_DOC_DIR}")
set(QUENTARO_EXAMPLES_DIR_FULL "${CMAKE_INSTALL_PREFIX}/${QUENTARO_EXAMPLES_DIR}")
set(gzipped_files "")
function(quentaro_gzip source target)
  add_custom_command(OUTPUT "${target}"
    COMMAND "${GZIP_PROGRAM}" -n -9 -c "${source}" > "${target}"
    DEPENDS "${source}" VERBATIM)
  set(gzipped_files ${gzipped_files} "${target}" PARENT_SCOPE)
endfunction()
foreach(language "" de)
  if(language STREQUAL "")
    set(from "${data}/man")
    set(to "${generated}/man")
    set(mandir "${CMAKE_INSTALL_MANDIR}/man1")
  else()
    set(from "${data}/man/${language}")
    set(to "${generated}/man/${language}")
    set(mandir "${CMAKE_INSTALL_MANDIR}/${language}/man1")
  endif()
  foreach(page Quentaro95 quentaro Ravemo32)
    configure_file("${from}/${page}.1" "${to}/${page}.1" @ONLY)
    quentaro_gzip("${to}/${page}.1" "${to}/${page}.1.gz")
    install(FILES "${to}/${page}.1.gz" DESTINATION ${mandir})
  endforeach()
endforeach()

# The licence in Debian's machine-readable form and the package's changelog.
quentaro_gzip("${data}/debian/changelog" "${generated}/changelog.Debian.gz")
add_custom_target(quentaro_install_data ALL DEPENDS ${gzipped_files})
install(FILES "${data}/debian/copyright" "${generated}/changelog.Debian.gz" DESTINATION ${QUENTARO_DOC_DIR})
install(FILES "${data}/debian/lintian-overrides" DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME quentaro)

configure_file("${data}/${QUENTARO_APP_ID}.metainfo.xml.in" "${generated}/${QUENTARO_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${generated}/${QUENTARO_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES "${data}/help/quentaro_hilfe.html" "${data}/help/quentaro_help.html" DESTINATION ${QUENTARO_DOC_DIR})
install(FILES "${data}/examples/QUENTARO.49" DESTINATION ${QUENTARO_EXAMPLES_DIR})
install(FILES "${data}/completion/quentaro" DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quentaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The first package of this version; its changelog is changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "The Quentaro developers")
set(CPACK_PACKAGE_CONTACT "The Quentaro developers <quentaro@quentaro.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "online-cost meter for a metered telephone line")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quentaro times online sessions in a small clock window, by a click or
automatically while another program holds the modem's serial port, and
prices them by the telephone tariff and the online service's hourly rate.
It keeps the month's account against a budget, logs every session and
shows the log, the account, a year chart and the tariff. The interface
is German or English, after the desktop's language.

The package holds the meter Quentaro95, the command-line companion
quentaro and Ravemo32, which holds a serial port on demand to try the
automatic timing.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quentaro.org/")
# The libraries come from dpkg-shlibdeps (libqt6gui6 holds the X11 platform plug-in, libqt6svg6
# the SVG icon engine); the fonts the windows are laid out with and Qt's German translation of
# its own texts are looked up at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
# The package installs where the man pages say the files are.
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
# The files and folders of the package belong to root with the usual modes, whatever the umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

if(QUENTARO_TESTS)
  add_test(NAME install_file_list
    COMMAND ${CMAKE_COMMAND} -E env bash "${CMAKE_SOURCE_DIR}/tests/install/check_install.sh"
      "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}/tests/install/expected_files.txt")
  set_tests_properties(install_file_list PROPERTIES LABELS install)
  # Debian's checker on the package of this build; skipped where lintian is not installed.
  add_test(NAME package_lintian
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/install/check_package.sh" "${CMAKE_BINARY_DIR}")
  set_tests_properties(package_lintian PROPERTIES LABELS install SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
