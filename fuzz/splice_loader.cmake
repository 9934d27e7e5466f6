# The splice and link loader over any file, both modes.
gw_fuzz_target(splice_loader SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/splice_loader.cpp
  LIBS gridwork_objs wqhost)
