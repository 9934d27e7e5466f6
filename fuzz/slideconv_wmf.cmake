# The WMF reader over its presentation entry in memory.
gw_fuzz_target(slideconv_wmf SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/slideconv_wmf.cpp LIBS slideconv_objs wqrt)
