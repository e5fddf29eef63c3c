# The Debian package: `cpack -G DEB` in a build configured with
# -DLEXIPOND_DEBIAN=ON -DCMAKE_INSTALL_PREFIX=/usr (as `make package` does).
# Besides the installation it holds what Debian asks of a package's doc
# folder: the copyright file in Debian's machine-readable form, and a
# compressed changelog.
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(WARNING "The Debian package installs under /usr; this build's prefix is ${CMAKE_INSTALL_PREFIX}")
endif()
set(debianDir ${CMAKE_BINARY_DIR}/debian)

# copyright: the project's licence for everything, then one paragraph for
# each word-list source (data/NAME-COPYRIGHT) with the holders its notice
# names and its licence: Expat for an MIT notice (its text is the last
# paragraph's), else the notice itself as the licence text.
#
# The holders of each notice, as its Copyright lines name them.
set(LEXIPOND_HOLDERS_SCOWL "2000-2018 Kevin Atkinson" "2016 Benjamin Titze" "1997 Princeton University"
  "1993-1999 J Ross Beresford" "1993 Geoff Kuenning")
set(LEXIPOND_HOLDERS_CUSS "2016 Titus Wormer <tituswormer@gmail.com>")
set(LEXIPOND_LICENSE_CUSS Expat)
# A text as a field's continuation lines: each line indented by a space,
# trailing blanks dropped, each empty line (two in a row as well) a " .".
function(lexipond_debian_text file out)
  file(READ ${file} text)
  string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")  # the second of two empty lines
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()
set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
string(APPEND copyright "Upstream-Name: lexipond\n\n")
string(APPEND copyright "Files: *\nCopyright: 2026 the Lexipond developers\nLicense: Expat\n\n")
foreach(notice IN LISTS LEXIPOND_NOTICES)
  get_filename_component(source ${notice} NAME)
  string(REPLACE "-COPYRIGHT" "" source ${source})
  if(NOT DEFINED LEXIPOND_HOLDERS_${source})
    message(FATAL_ERROR "data/${source}-COPYRIGHT: name its holders in LEXIPOND_HOLDERS_${source}")
  endif()
  list(JOIN LEXIPOND_HOLDERS_${source} "\n " holders)
  # The file of the source that the notice covers: the one its first word
  # names ("data/words.txt is derived from ..."), else the word list.
  set(covered data/words.txt)
  file(STRINGS ${notice} first LIMIT_COUNT 1)
  if(first MATCHES "^(data/[^ ]+) ")
    set(covered ${CMAKE_MATCH_1})
  endif()
  if(DEFINED LEXIPOND_LICENSE_${source})
    set(licence "${LEXIPOND_LICENSE_${source}}")
  else()
    lexipond_debian_text(${notice} noticeText)
    set(licence "${source}\n${noticeText}")
  endif()
  string(APPEND copyright "Files: ${covered}\nCopyright: ${holders}\nLicense: ${licence}\n\n")
endforeach()
lexipond_debian_text(${PROJECT_SOURCE_DIR}/LICENSE licenceText)
string(APPEND copyright "License: Expat\n${licenceText}\n")
file(WRITE ${debianDir}/copyright "${copyright}")
install(FILES ${debianDir}/copyright DESTINATION ${LEXIPOND_INSTALL_DOCDIR})

# changelog.gz: the versions of the package, newest first.
set(LEXIPOND_MAINTAINER "Lexipond Developers <developers@lexipond.org>")
file(WRITE ${debianDir}/changelog
  "lexipond (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
  "  * The game, its word files and manual, packaged for Debian.\n\n"
  " -- ${LEXIPOND_MAINTAINER}  Sun, 20 Dec 2026 12:00:00 +0000\n")
add_custom_command(
  OUTPUT ${debianDir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DIN=${debianDir}/changelog -DOUT=${debianDir}/changelog.gz
    -P ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
  DEPENDS ${debianDir}/changelog ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
  VERBATIM)
add_custom_target(lexipond_debian_changelog ALL DEPENDS ${debianDir}/changelog.gz)
install(FILES ${debianDir}/changelog.gz DESTINATION ${LEXIPOND_INSTALL_DOCDIR})

# Stripped as Debian strips: also the compiler's notes (.comment, .note).
install(CODE "
  set(game \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${LEXIPOND_INSTALL_GAMEDIR}/lexipond\")
  if(CMAKE_INSTALL_DO_STRIP AND EXISTS \"\${game}\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note \"\${game}\"
      RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR \"cannot strip \${game}\")
    endif()
  endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexipond)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${LEXIPOND_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word game: find the words hidden in a word, against the clock")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "You are shown a word of 7 to 11 letters and a clock starts: type every\n"
  "word of four letters or more that its letters make, while the game\n"
  "searches its own word lists for all of them. Both lists are compared and\n"
  "scored, and the nine best games of each word length are kept per player.\n"
  "The game runs in a terminal of 80 x 25 and has a manual of its own and a\n"
  "printer echo that collects lists and reports in a file.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
include(CPack)
