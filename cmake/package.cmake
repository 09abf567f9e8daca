# make package: Debian packages of the two programs (with their manual pages and the logo), of
# the library (runtime, development files) and of its Python module, each with the copyright
# and changelog every package carries.
set(PACKAGE_MAINTAINER "Calcolith and Surflux developers <calcolith-surflux@example.org>"
    CACHE STRING "Maintainer of the Debian package and signer of its changelog: Name <address>")
set(PACKAGE_RELEASE 1 CACHE STRING "Debian revision of the package of this version")
set(package_version ${PROJECT_VERSION}-${PACKAGE_RELEASE})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calcolith-surflux)
set(CPACK_PACKAGE_CONTACT ${PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SOURCE calcolith-surflux)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# make package fails on what lintian finds, where lintian is installed.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/lint_package.cmake)

# One package for each group of install components; a group's documents are its component
# <group>-docs, which a plain install leaves out (the programs' is the component debian).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENTS_ALL Unspecified debian library library-docs development development-docs python python-docs)
set(package_groups programs library development python)
set(programs_components Unspecified debian)
set(library_components library library-docs)
set(development_components development development-docs)
set(python_components python python-docs)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME calcolith-surflux)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "libsdl2-2.0-0, libchafa0")
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION [[expression workbench (calcolith) and 3D surface plotter (surflux)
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

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libcalcolith${CALCOLITH_SOVERSION})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
# A shlibs file for every package with a library that has a soname (the library's alone),
# and the ldconfig trigger with it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/library/triggers)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION [[Calcolith's expression engine, as a C library
A formula of x and y, as a user types it, compiled once into machine code
and evaluated at any number of points, from any number of threads, with
the values that calcolith --eval prints. Arrays of points are worked out
on every processor, with the same values for any number of threads.]])

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libcalcolith-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libcalcolith${CALCOLITH_SOVERSION} (= ${package_version})")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION [[Calcolith's expression engine, as a C library (development files)
The header calcolith.h, the link to the library, calcolith.pc for
pkg-config and the manual page calcolith(3), for programs that compile a
formula of x and y once and evaluate it at many points.]])

# The library comes from this build, so dpkg-shlibdeps cannot know it: the module's
# dependencies are named here.
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-calcolith)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "libcalcolith${CALCOLITH_SOVERSION} (= ${package_version}), ${python_module_depends}, libc6")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION [[Calcolith's expression engine for numpy arrays
The Python module calcolith: compile a formula of x and y once and apply it
to numpy arrays by broadcasting, with NaN where there is no value, on every
processor while the GIL is released. Expressions pickle as their text, so
that Dask sends them to the workers of a cluster.]])

foreach(group ${package_groups})
  foreach(component ${${group}_components})
    string(TOUPPER ${component} upper)
    set(CPACK_COMPONENT_${upper}_GROUP ${group})
  endforeach()
endforeach()
include(CPack)
# Symbols bound at start, as Debian hardens its programs.
set_property(TARGET calcolith surflux APPEND PROPERTY LINK_OPTIONS LINKER:-z,now)

# What only the packages carry, in components that a plain install leaves out: the
# copyright and changelog every Debian package has, and the programs' lintian overrides.
set(debian COMPONENT debian EXCLUDE_FROM_ALL)

# The changelog's newest entry is the version built; a package of any other stops.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog newest LIMIT_COUNT 1)
string(REGEX REPLACE "^[^ ]+ \\(([^)]+)\\).*" "\\1" changelog_version "${newest}")
if(NOT changelog_version STREQUAL package_version)
  install(CODE "message(FATAL_ERROR \"packaging/changelog: the newest entry is ${changelog_version}; add one for ${package_version}\")"
          ${debian})
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian @ONLY)
foreach(group ${package_groups})
  string(TOUPPER ${group} upper)
  set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  if(group STREQUAL programs)
    set(docs ${debian})
  else()
    set(docs COMPONENT ${group}-docs EXCLUDE_FROM_ALL)
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${docdir} ${docs})
  # Lintian's overrides: the lines of packaging/lintian-overrides for every package
  # ("*: tag") and the package's own, without the comments.
  set(overrides ${CMAKE_BINARY_DIR}/packaging/lintian-overrides/${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides lines)
  set(text "")
  foreach(line ${lines})
    if(line MATCHES "^\\*: (.*)")
      string(APPEND text "${CPACK_DEBIAN_${upper}_PACKAGE_NAME}: ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^${CPACK_DEBIAN_${upper}_PACKAGE_NAME}: ")
      string(APPEND text "${line}\n")
    endif()
  endforeach()
  file(WRITE ${overrides} "${text}")
  install(FILES ${overrides} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides ${docs})
  install_compressed(${CMAKE_BINARY_DIR}/packaging/changelog.Debian ${docdir} ${docs})
endforeach()
