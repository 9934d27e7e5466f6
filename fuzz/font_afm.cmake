gw_fuzz_target(font_afm SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/font_afm.cpp LIBS wqrt)
