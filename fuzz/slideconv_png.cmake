# The PNG reader over its presentation entry in memory.
gw_fuzz_target(slideconv_png SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/slideconv_png.cpp LIBS slideconv_objs wqrt)
