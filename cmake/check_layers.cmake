cmake_minimum_required(VERSION 3.20)
# Fails the build when a source under src/ includes a layer above its own, or
# when anything outside src/terminal/ (and its tests) includes curses. Run as
#   cmake -DSOURCE_DIR=... -P check_layers.cmake
# The layers and what each may include from: cmake/layers.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
foreach(layer IN LISTS LEXIPOND_LAYERS)
  set(allowed_${layer} ${layer} ${LEXIPOND_LAYER_USES_${layer}})
endforeach()

set(faults "")
file(GLOB_RECURSE files "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp"
  "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp"
  "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
  "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp")
foreach(file ${files})
  file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
  set(layer "")
  if(relative MATCHES "^src/([a-z]+)/")
    set(layer "${CMAKE_MATCH_1}")
  endif()
  # The terminal's own tests may speak curses as the terminal does.
  set(speaksCurses FALSE)
  if(relative MATCHES "^(src|tests)/terminal/")
    set(speaksCurses TRUE)
  endif()
  foreach(line IN LISTS includes)
    if(line MATCHES "[<\"](n?curses(w)?/)?(n?curses|term|panel|menu|form)\\.h[>\"]" AND NOT speaksCurses)
      list(APPEND faults "${relative}: curses belongs to src/terminal/ alone: ${line}")
    endif()
    if(layer AND line MATCHES "\"([a-z]+)/[^\"]+\"")
      set(used "${CMAKE_MATCH_1}")
      if(NOT DEFINED allowed_${layer})
        list(APPEND faults "${relative}: the folder src/${layer}/ is not a known layer")
      elseif(NOT used IN_LIST allowed_${layer} AND IS_DIRECTORY "${SOURCE_DIR}/src/${used}")
        list(APPEND faults "${relative}: src/${layer}/ may not include from src/${used}/: ${line}")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " message)
  message(FATAL_ERROR "Layer rules broken:\n  ${message}")
endif()
