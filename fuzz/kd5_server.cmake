gw_fuzz_target(kd5_server SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/kd5_server.cpp LIBS kd5server_core)
