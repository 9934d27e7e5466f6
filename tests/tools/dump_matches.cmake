# Runs `gridwork --dump` on a document and compares what it prints with the
# expected lines, byte for byte.
#   cmake -DDUMP=<gridwork> -DINPUT=<document> -DEXPECTED=<file> -P dump_matches.cmake
execute_process(COMMAND ${DUMP} --dump ${INPUT} OUTPUT_VARIABLE printed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gridwork --dump ${INPUT} ended with ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT printed STREQUAL expected)
  message(FATAL_ERROR "gridwork --dump ${INPUT} printed:\n${printed}\nexpected:\n${expected}")
endif()
