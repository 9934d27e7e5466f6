# The native document reader over any bytes, and the writer over what it read.
gw_fuzz_target(dump_reader SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/dump_reader.cpp
  LIBS gridwork_objs wqhost)
