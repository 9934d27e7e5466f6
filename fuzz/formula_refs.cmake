# Reference text as typed or passed by macros: cells, ranges, spans, sheet
# prefixes, "$" markers and prompt lists, with the written form read back.
gw_fuzz_target(formula_refs SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/formula_refs.cpp
  LIBS gridwork_objs wqhost)
