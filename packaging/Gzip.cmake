# Compresses SOURCE into TARGET with gzip -9n: the same bytes from every build.
# Usage: cmake -DGZIP=gzip -DSOURCE=file -DTARGET=file.gz -P Gzip.cmake
execute_process(COMMAND ${GZIP} -9n -c ${SOURCE} OUTPUT_FILE ${TARGET} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${TARGET})
  message(FATAL_ERROR "gzip: cannot compress ${SOURCE}")
endif()
