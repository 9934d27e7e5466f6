gw_fuzz_target(slideconv_streams SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/slideconv_streams.cpp LIBS slideconv_objs wqrt)
