# SPDX-License-Identifier: GPL-3.0-or-later
# The English catalogs: each .ts of translations/ is compiled by Qt's lrelease into
# <build>/translations/<name>.qm, where the programs look while they run from the build tree,
# and installed to <prefix>/share/quentaro/translations, where they look once installed.
include(GNUInstallDirs)
find_program(QUENTARO_LRELEASE lrelease HINTS /usr/lib/qt6/bin REQUIRED)

set(QUENTARO_TRANSLATIONS_BUILD_DIR "${CMAKE_BINARY_DIR}/translations")
set(QUENTARO_TRANSLATIONS_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/quentaro/translations")

# quentaro_add_translation(<target> <ts file>): the .qm of the .ts (a path relative to the
# top of the source tree, or absolute) is built before <target> and installed with it.
function(quentaro_add_translation target ts)
  if(NOT IS_ABSOLUTE "${ts}")
    set(ts "${CMAKE_SOURCE_DIR}/${ts}")
  endif()
  get_filename_component(name "${ts}" NAME_WE)
  set(qm "${QUENTARO_TRANSLATIONS_BUILD_DIR}/${name}.qm")
  # A catalog several programs load (the logic layers' texts) is built and installed once.
  if(TARGET ${name}_qm)
    add_dependencies(${target} ${name}_qm)
    return()
  endif()
  add_custom_command(OUTPUT "${qm}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${QUENTARO_TRANSLATIONS_BUILD_DIR}"
    COMMAND "${QUENTARO_LRELEASE}" -silent "${ts}" -qm "${qm}"
    DEPENDS "${ts}" VERBATIM)
  add_custom_target(${name}_qm DEPENDS "${qm}")
  add_dependencies(${target} ${name}_qm)
  install(FILES "${qm}" DESTINATION "${QUENTARO_TRANSLATIONS_INSTALL_DIR}")
endfunction()
