gw_fuzz_target(java_frames SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/java_frames.cpp LIBS wqhost)
# The frame reader is the host's own, not exported: built into the target.
foreach(t java_frames_replay java_frames_fuzzer)
  if(TARGET ${t})
    target_sources(${t} PRIVATE ${PROJECT_SOURCE_DIR}/host/src/java/wire_frames.cpp)
  endif()
endforeach()
