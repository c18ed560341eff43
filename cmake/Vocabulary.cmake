# The vocabulary of geometry and page content (<linefinder/Geometry.h>,
# <linefinder/PageContent.h>): header only, shared by the public API and the
# internal layers that write results (the layout writers, the JSON, the
# crops, the drawing). Its include root holds those two headers alone, so a
# layer that links it sees no other public header.
set(vocabulary_root "${PROJECT_BINARY_DIR}/include-roots/lf_vocabulary/linefinder")
file(MAKE_DIRECTORY "${vocabulary_root}")
foreach(header Geometry.h PageContent.h)
  if(NOT EXISTS "${vocabulary_root}/${header}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/include/linefinder/${header}" "${vocabulary_root}/${header}" SYMBOLIC)
  endif()
endforeach()
add_library(lf_vocabulary INTERFACE)
target_include_directories(lf_vocabulary INTERFACE "$<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include-roots/lf_vocabulary>")
