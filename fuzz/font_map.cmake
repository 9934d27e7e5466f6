gw_fuzz_target(font_map SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/font_map.cpp LIBS wqrt)
