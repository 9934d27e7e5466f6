gw_fuzz_target(macro_value_buffer SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/macro_value_buffer.cpp LIBS wqhost)
