gw_fuzz_target(mox_image SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/mox_image.cpp LIBS moxc_lib wqhost)
