# One library per layer of src/. A layer's library holds every .cpp of its
# folder (and subfolders) and links with the layers it uses, as
# cmake/layers.cmake lists them; a layer without sources yet is an interface
# library, so its users can name it already.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# With LEXIPOND_PRECOMPILE the standard headers most of the layers' files
# include are precompiled once for all layers (in an unoptimised build they
# are much of what a file costs). The make test's sanitizer build has it;
# not an optimised build, where GCC 12 warns differently about code inlined
# from a precompiled header, nor a build whose compile commands clang-tidy
# reads (clang would take GCC's precompiled header for one of its own).
if(LEXIPOND_PRECOMPILE)
  add_library(lexipond_layer_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/layer_precompiled_header.cpp)
  target_precompile_headers(lexipond_layer_pch PRIVATE <algorithm> <array> <cstdint> <cstdio> <cstring>
    <filesystem> <functional> <optional> <string> <string_view> <utility> <vector>)
endif()

function(lexipond_layer name)
  if(ARGN)
    message(FATAL_ERROR "lexipond_layer(${name} ${ARGN}): the layers a layer uses are listed in cmake/layers.cmake")
  endif()
  if(NOT name IN_LIST LEXIPOND_LAYERS)
    message(FATAL_ERROR "lexipond_layer(${name}): not a layer of cmake/layers.cmake")
  endif()
  set(uses "")
  foreach(used IN LISTS LEXIPOND_LAYER_USES_${name})
    list(APPEND uses lexipond_${used})
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(sources)
    add_library(lexipond_${name} STATIC ${sources})
    target_include_directories(lexipond_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(lexipond_${name} PUBLIC ${uses})
    add_dependencies(lexipond_${name} lexipond_layer_check)
    if(LEXIPOND_PRECOMPILE)
      target_precompile_headers(lexipond_${name} REUSE_FROM lexipond_layer_pch)
    endif()
  else()
    add_library(lexipond_${name} INTERFACE)
    target_include_directories(lexipond_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(lexipond_${name} INTERFACE ${uses})
  endif()
endfunction()
