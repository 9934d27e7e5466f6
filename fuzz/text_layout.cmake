gw_fuzz_target(text_layout SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/text_layout.cpp LIBS wqrt)
# The target measures with the URW metrics of the build's install folder.
foreach(target text_layout_replay text_layout_fuzzer)
  if(TARGET ${target})
    target_compile_definitions(${target} PRIVATE GW_BINARY_DIR="${PROJECT_BINARY_DIR}")
  endif()
endforeach()
