gw_fuzz_target(font_tfm SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/font_tfm.cpp LIBS wqrt)
