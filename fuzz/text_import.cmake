# The delimited, fixed-column and data-file imports over any file.
gw_fuzz_target(text_import SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/text_import.cpp
  LIBS gridwork_objs wqhost)
