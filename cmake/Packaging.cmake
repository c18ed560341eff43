# The Debian package: `cpack -G DEB` in a build folder makes
# linefinder_<version>_<arch>.deb with the shared libraries it needs declared.
set(CPACK_PACKAGE_NAME linefinder)
set(CPACK_PACKAGE_VENDOR "linefinder developers")
set(CPACK_PACKAGE_CONTACT "linefinder developers <linefinder@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find the lines of text on page images")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "linefinder shows a page image in a window and finds its text lines: the\n row profile, the band of rows of each line and a box around it.\n linefinder-cli runs the same analysis on batches of pages and prints the\n lines as JSON, PAGE XML, ALTO or hOCR. The liblinefinder library, its\n headers, CMake package and pkg-config file let other programs do the same.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Python module (component python) is built for Debian's Python 3.11
# and hands pages over as NumPy arrays.
set(linefinder_python_depends "python3 (>= 3.11~), python3 (<< 3.12), python3-numpy")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${linefinder_python_depends}")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "${linefinder_python_depends}")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# The shared library in /usr/lib: the dynamic linker's cache is refreshed.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/packaging/triggers")

# What Debian's policy asks of every package: the copyright file, the
# changelog and a manual page for each program, compressed as dh would.
set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/linefinder")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION "${doc_dir}")
foreach(page changelog linefinder.1 linefinder-cli.1)
  set(source "${PROJECT_SOURCE_DIR}/packaging/${page}")
  if(page STREQUAL "changelog")
    set(source "${PROJECT_SOURCE_DIR}/packaging/changelog")
    set(zipped "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
    set(dest "${doc_dir}")
  else()
    set(zipped "${CMAKE_BINARY_DIR}/packaging/${page}.gz")
    set(dest "${CMAKE_INSTALL_MANDIR}/man1")
  endif()
  add_custom_command(OUTPUT "${zipped}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/packaging"
    COMMAND gzip -9nc "${source}" > "${zipped}"
    DEPENDS "${source}" VERBATIM)
  list(APPEND packaging_files "${zipped}")
  install(FILES "${zipped}" DESTINATION "${dest}")
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${packaging_files})

include(CPack)
