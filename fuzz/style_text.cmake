# Style texts, border texts and attribute texts as the native file stores
# them, and number formatting over any double, type, precision and size.
gw_fuzz_target(style_text SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/style_text.cpp
  LIBS gridwork_objs wqhost)
