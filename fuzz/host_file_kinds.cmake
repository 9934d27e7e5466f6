gw_fuzz_target(host_file_kinds SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/host_file_kinds.cpp LIBS wqhost)
