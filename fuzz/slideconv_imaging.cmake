gw_fuzz_target(slideconv_imaging SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/slideconv_imaging.cpp LIBS slideconv_objs wqrt)
