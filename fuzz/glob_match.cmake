# Glob patterns as cell texts and criteria carry them: the linear matcher
# checked against the plain recursive reading of the pattern.
gw_fuzz_target(glob_match SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/glob_match.cpp LIBS gridwork_objs wqhost)
