# How the project's libraries and folders are declared.

# Adds every subfolder of the current source folder that has a
# CMakeLists.txt, in name order. The one way folders join the build; a folder
# that only builds under some option says so itself (return() at its top).
function(add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Gives a library an include root of its own, holding only its folder at
# its path under src/ (say platform/graphics), so that "platform/graphics/X.h"
# is found by the library itself and by what links it, and by nothing else.
# Link PRIVATE what a library's sources include and PUBLIC what its headers
# include: a layer then compiles only against the layers it links.
function(linefinder_include_root target)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${PROJECT_BINARY_DIR}/include-roots/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

# Installs one of the programs (COMPONENT: its package's CPack component)
# with its manual page docs/man/<program>.1.in, compressed as Debian
# wants, and its bash completion packaging/bash-completion/<program>. The
# program finds the library by a path relative to itself, so that a tree
# installed anywhere (cmake --install --prefix P) runs without ldconfig.
function(linefinder_install_program target component)
  file(RELATIVE_PATH bin_to_lib "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_LIBDIR}")
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component})

  get_target_property(program ${target} OUTPUT_NAME)
  if(NOT program)
    set(program ${target})
  endif()
  set(page "${PROJECT_BINARY_DIR}/man/${program}.1")
  configure_file("${PROJECT_SOURCE_DIR}/docs/man/${program}.1.in" "${page}" @ONLY)
  add_custom_command(OUTPUT "${page}.gz"
    COMMAND gzip -9nc "${page}" > "${page}.gz"
    DEPENDS "${page}" VERBATIM)
  add_custom_target(${target}_manual_page ALL DEPENDS "${page}.gz")
  install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT ${component})
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/bash-completion/${program}"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" COMPONENT ${component})
endfunction()
