# The Debian packages: `cpack -G DEB` in a build folder makes one package per
# install component, split as Debian splits a program with a library:
#
#   window       linefinder          the window (Qt), the sample page, the desktop entry
#   cli          linefinder-cli      the command line, no Qt
#   library      liblinefinder<SOVERSION>  the shared library alone
#   development  liblinefinder-dev   headers, liblinefinder.so, CMake package, pkg-config
#   python       python3-linefinder  the Python module
#
# Each declares the shared libraries it needs (dpkg-shlibdeps) and the
# packages of this set it needs, at the same version.
set(CPACK_PACKAGE_NAME linefinder)
set(CPACK_PACKAGE_VENDOR "linefinder developers")
set(CPACK_PACKAGE_CONTACT "linefinder developers <linefinder@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed as into the prefix /usr under a staging root, so that what is
# written at install time (the desktop entry's folder) names /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds liblinefinder.so.0 in the build (the dependency on
# its package is declared below, as a component dependency).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${PROJECT_BINARY_DIR}/src/library")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)

# Each description: its summary, then what all say, then what it holds
# (CPack indents the lines and marks the empty one).
set(about_linefinder
  "linefinder finds the lines of text on page images (BMP, PNG, TIFF, JPEG,\nWebP, PNM): the exact analysis of clean pages and a scan analysis of real\nscans, with layout files (PAGE XML, ALTO, hOCR) and line images for\nrecognisers.")
# component  package  section  summary  what it holds
set(linefinder_packages
  "window|linefinder|graphics|find the lines of text on page images, in a window|This package holds the window, which shows a page, its row profile and\nthe lines found, with a sample page."
  "cli|linefinder-cli|graphics|find the lines of text on page images, in batches|This package holds linefinder-cli, which analyses batches of pages and\nprints their lines as JSON, without a graphical toolkit."
  "library|liblinefinder${LINEFINDER_SOVERSION}|libs|library to find the lines of text on page images|This package holds the shared library."
  "development|liblinefinder-dev|libdevel|library to find the lines of text on page images - headers|This package holds the headers, the CMake package and the pkg-config\nfile for building programs with the library."
  "python|python3-linefinder|python|find the lines of text on page images, from Python|This package holds the Python 3 module.")
foreach(entry IN LISTS linefinder_packages)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 component)
  list(GET fields 1 package)
  list(GET fields 2 section)
  list(GET fields 3 summary)
  list(GET fields 4 holds)
  string(TOUPPER "${component}" key)
  set(CPACK_DEBIAN_${key}_PACKAGE_NAME "${package}")
  set(CPACK_DEBIAN_${key}_PACKAGE_SECTION "${section}")
  set(CPACK_DEBIAN_${key}_DESCRIPTION "${summary}\n${about_linefinder}\n\n${holds}")
  set(linefinder_package_of_${component} "${package}")
endforeach()
set(CPACK_COMPONENT_WINDOW_DEPENDS library)
set(CPACK_COMPONENT_CLI_DEPENDS library)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
set(CPACK_COMPONENT_PYTHON_DEPENDS library)
# The module is built for one Python version (Debian 12: 3.11), and hands
# out its pixels as NumPy arrays.
if(LINEFINDER_PYTHON)
  execute_process(COMMAND "${Python_EXECUTABLE}" -c "import sys; print('%d.%d' % sys.version_info[:2])"
    OUTPUT_VARIABLE python_version OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3 (>= ${python_version}), python3 (<< ${python_version}.999), python3-numpy")
endif()
# The library's package: its shlibs file for the packages built against it
# (only a package holding a shared library gets one), and the dynamic
# linker's cache refreshed when it comes and goes, by a trigger as Debian
# does it. CPack would also call ldconfig from a postinst and postrm of its
# own unless the package brings those: naming two that do not exist keeps
# them out (CPack adds only the extra files that exist).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/packaging/triggers"
  "${PROJECT_BINARY_DIR}/packaging/none/postinst" "${PROJECT_BINARY_DIR}/packaging/none/postrm")

# What Debian's policy asks of every package: its copyright file and its
# changelog, compressed as dh would, in /usr/share/doc/<package>. The
# manual pages come with the programs (linefinder_install_program).
set(changelog "${PROJECT_BINARY_DIR}/packaging/changelog.gz")
add_custom_command(OUTPUT "${changelog}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/packaging"
  COMMAND gzip -9nc "${PROJECT_SOURCE_DIR}/packaging/changelog" > "${changelog}"
  DEPENDS "${PROJECT_SOURCE_DIR}/packaging/changelog" VERBATIM)
add_custom_target(packaging_files ALL DEPENDS "${changelog}")
get_cmake_property(installed_components COMPONENTS)
foreach(component IN LISTS installed_components)
  if(NOT DEFINED linefinder_package_of_${component})
    message(FATAL_ERROR "Install component ${component} has no package in cmake/Packaging.cmake")
  endif()
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${changelog}"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${linefinder_package_of_${component}}" COMPONENT ${component})
endforeach()

include(CPack)
