gw_fuzz_target(mail_gateway SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/mail_gateway.cpp LIBS omgateway_core)
