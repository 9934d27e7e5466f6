# Incoming transfer data (text lines, inset descriptions) into a document.
gw_fuzz_target(transfer_in SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/transfer_in.cpp
  LIBS gridwork_objs wqhost)
