# The compound-file layer over arbitrary bytes: open, walk, read, seek, and
# the driver's class-id decision.
gw_fuzz_target(compdoc_storage SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/compdoc_storage.cpp
  LIBS compdoc_objs wqrt_glossary)
