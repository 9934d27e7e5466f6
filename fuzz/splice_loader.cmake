# The splice and link loader and the summary reader over any file.
gw_fuzz_target(splice_loader SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/splice_loader.cpp
  LIBS gridwork_objs wqhost)
