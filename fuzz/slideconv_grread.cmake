# The graphics text reader over arbitrary text, read in place from memory.
gw_fuzz_target(slideconv_grread SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/slideconv_grread.cpp LIBS slideconv_objs wqrt)
