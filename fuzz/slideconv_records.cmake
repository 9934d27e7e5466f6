# The presentation reader over streams in memory: reading order and record
# walk of both formats.
gw_fuzz_target(slideconv_records SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/slideconv_records.cpp
  LIBS slideconv_objs wqrt)
