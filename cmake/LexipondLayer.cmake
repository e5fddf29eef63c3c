# One library per layer of src/. A layer's library holds every .cpp of its
# folder (and subfolders); a layer without sources yet is an interface
# library, so its users can name it already.
function(lexipond_layer name)
  cmake_parse_arguments(LAYER "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(sources)
    add_library(lexipond_${name} STATIC ${sources})
    target_include_directories(lexipond_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(lexipond_${name} PUBLIC ${LAYER_DEPENDS})
    add_dependencies(lexipond_${name} lexipond_layer_check)
  else()
    add_library(lexipond_${name} INTERFACE)
    target_include_directories(lexipond_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(lexipond_${name} INTERFACE ${LAYER_DEPENDS})
  endif()
endfunction()
