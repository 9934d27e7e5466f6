# The BMP reader over its presentation entry: bare bitmaps in memory.
gw_fuzz_target(slideconv_bmp SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/slideconv_bmp.cpp LIBS slideconv_objs wqrt)
