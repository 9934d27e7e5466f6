gw_fuzz_target(runtime_text SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/runtime_text.cpp LIBS wqrt)
