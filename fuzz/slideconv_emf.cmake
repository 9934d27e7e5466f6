# The EMF reader over its presentation entry in memory.
gw_fuzz_target(slideconv_emf SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/slideconv_emf.cpp LIBS slideconv_objs wqrt)
