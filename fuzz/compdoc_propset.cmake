# The property-set reader over any bytes, with the summary formatting of
# what it reads.
gw_fuzz_target(compdoc_propset SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/compdoc_propset.cpp
  LIBS compdoc_objs wqrt_glossary)
