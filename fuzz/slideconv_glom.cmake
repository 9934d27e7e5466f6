# The fill pattern glom file's directory and members, read from a language folder.
gw_fuzz_target(slideconv_glom SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/slideconv_glom.cpp LIBS slideconv_objs wqrt)
