gw_fuzz_target(url_response SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/url_response.cpp LIBS gw_options)
# The header reader is the host's own, not exported: built into the target.
foreach(t url_response_replay url_response_fuzzer)
  if(TARGET ${t})
    target_sources(${t} PRIVATE ${PROJECT_SOURCE_DIR}/host/src/files/url_response.cpp)
  endif()
endforeach()
