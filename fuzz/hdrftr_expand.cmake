# Header and footer texts (read from documents) expanded with their # codes.
gw_fuzz_target(hdrftr_expand SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/hdrftr_expand.cpp
  LIBS gridwork_objs wqhost)
