# Compresses IN into OUT as Debian wants its man pages and changelogs: gzip
# at its best, with no file name or time stamp, so that a rebuild gives the
# same bytes. Run as  cmake -DIN=... -DOUT=... -P gzip_file.cmake
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -9nc INPUT_FILE ${IN} OUTPUT_FILE ${OUT}.new RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT}.new)
  message(FATAL_ERROR "gzip ${IN}: ${status}")
endif()
file(RENAME ${OUT}.new ${OUT})
