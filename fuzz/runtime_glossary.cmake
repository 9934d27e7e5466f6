gw_fuzz_target(runtime_glossary SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/runtime_glossary.cpp
  LIBS wqrt_glossary)
