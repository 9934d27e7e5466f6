# Formula texts as typed: tokenized, compiled, printed and compiled again.
gw_fuzz_target(formula_compile SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/formula_compile.cpp
  LIBS gridwork_objs wqhost)
