gw_fuzz_target(host_texts SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/host_texts.cpp LIBS wqhost)
