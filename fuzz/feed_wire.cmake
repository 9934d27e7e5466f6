gw_fuzz_target(feed_wire SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/feed_wire.cpp LIBS wqhost)
