# make package: a Debian package of the two programs, their manual pages, the logo, and the
# copyright and changelog every package carries.
set(PACKAGE_MAINTAINER "Calcolith and Surflux developers <calcolith-surflux@example.org>"
    CACHE STRING "Maintainer of the Debian package and signer of its changelog: Name <address>")
set(PACKAGE_RELEASE 1 CACHE STRING "Debian revision of the package of this version")
set(package_version ${PROJECT_VERSION}-${PACKAGE_RELEASE})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calcolith-surflux)
set(CPACK_PACKAGE_CONTACT ${PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PACKAGE_RELEASE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "expression workbench (calcolith) and 3D surface plotter (surflux)")
set(CPACK_PACKAGE_DESCRIPTION [[
Calcolith, an expression workbench: type f(x, y); it is parsed once,
simplified, typeset, folded, and evaluated as often as asked while timed.
calcolith --eval prints a value for scripts.
.
Surflux, a 3D surface plotter: type z = f(x, y) and turn the surface in
perspective with single keys, in a window on a desktop or inside the
terminal (sixel, kitty or Unicode symbols). surflux --render writes,
without a terminal or a display, the picture as PNG or BMP, the surface
as a mesh in STL or OBJ, or a turntable of pictures as GIF.
.
The window needs SDL2 and the terminal pictures need chafa. Both are loaded
only when a picture is first wanted: without them the text parts run, and
standard error says why no picture is shown.]])
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0, libchafa0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# make package fails on what lintian finds, where lintian is installed.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/lint_package.cmake)

# Everything a plain install puts, and the component debian below.
set(CPACK_INSTALL_CMAKE_PROJECTS
    ${CMAKE_BINARY_DIR} ${PROJECT_NAME} ALL /
    ${CMAKE_BINARY_DIR} ${PROJECT_NAME} debian /)
include(CPack)

# Symbols bound at start, as Debian hardens its programs.
set_property(TARGET calcolith surflux APPEND PROPERTY LINK_OPTIONS LINKER:-z,now)

# What only the package carries, in the component debian that a plain install leaves out:
# the copyright and changelog every Debian package has, and lintian's overrides.
set(debian COMPONENT debian EXCLUDE_FROM_ALL)
set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${docdir} ${debian})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${CPACK_PACKAGE_NAME} ${debian})

# The changelog's newest entry is the version built; a package of any other stops.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog newest LIMIT_COUNT 1)
string(REGEX REPLACE "^[^ ]+ \\(([^)]+)\\).*" "\\1" changelog_version "${newest}")
if(NOT changelog_version STREQUAL package_version)
  install(CODE "message(FATAL_ERROR \"packaging/changelog: the newest entry is ${changelog_version}; add one for ${package_version}\")"
          ${debian})
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian @ONLY)
install_compressed(${CMAKE_BINARY_DIR}/packaging/changelog.Debian ${docdir} ${debian})
