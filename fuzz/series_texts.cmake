# Chart series texts, object tokens and the date library's texts, with a
# series read back from its written form.
gw_fuzz_target(series_texts SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/series_texts.cpp
  LIBS gridwork_objs wqhost)
