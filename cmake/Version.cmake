# The project's version (project() in CMakeLists.txt) is the one version in
# the tree: the generated <linefinder/Version.h>, linefinder::Version(), the
# layout files' creator, the manual pages, pkg-config, the CMake package and
# the Debian packages all take it from here.
#
# The shared library's SOVERSION is the major version: liblinefinder.so.0
# for every 0.x release, .so.1 for 1.x. A release keeps the ABI of every
# earlier one with the same major number (README.md, "The library"), so a
# break in it is a new major version.
set(LINEFINDER_SOVERSION ${PROJECT_VERSION_MAJOR})

configure_file("${PROJECT_SOURCE_DIR}/include/linefinder/Version.h.in"
  "${PROJECT_BINARY_DIR}/include/linefinder/Version.h" @ONLY)
# The generated header, for the library and the internal layers that name
# the version.
add_library(lf_version INTERFACE)
target_include_directories(lf_version INTERFACE "$<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>")
