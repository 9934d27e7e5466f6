# The JPEG reader over its presentation entry in memory.
gw_fuzz_target(slideconv_jpeg SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/slideconv_jpeg.cpp LIBS slideconv_objs wqrt)
