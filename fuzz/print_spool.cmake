gw_fuzz_target(print_spool SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/print_spool.cpp LIBS wqhost)
# The texts' fonts come from the build's install folder.
foreach(target print_spool_replay print_spool_fuzzer)
  if(TARGET ${target})
    target_compile_definitions(${target} PRIVATE GW_BINARY_DIR="${PROJECT_BINARY_DIR}")
  endif()
endforeach()
