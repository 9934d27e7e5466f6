# Warnings, sanitizers and the helpers every folder uses to declare its targets.

add_library(gw_options INTERFACE)
target_compile_options(gw_options INTERFACE
  -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
if(GW_WERROR)
  target_compile_options(gw_options INTERFACE -Werror)
endif()
if(GW_SANITIZE)
  target_compile_options(gw_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(gw_options INTERFACE -fsanitize=address,undefined)
  # The shared runtime, for programs that are not instrumented (the JVM) to
  # preload before they load an instrumented library; empty when the
  # compiler has none.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so
    OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(IS_ABSOLUTE "${runtime}" AND EXISTS "${runtime}")
    set(GW_SANITIZER_RUNTIME ${runtime})
  endif()
  # Leak checking cannot follow a JVM's threads and signals, and the JVM
  # handles SIGSEGV itself.
  set(GW_JVM_SANITIZER_OPTIONS "abort_on_error=1:detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
endif()

# In fuzz builds every library carries coverage instrumentation, so fuzzers
# see the code they drive and not only their own entry file.
if(GW_FUZZ)
  target_compile_options(gw_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Deliverables hide everything but their documented entry points.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# gw_export_map(target map): the shared library exports the names of its
# version script and nothing else (template instances of the C++ library and
# the linker's own symbols stay inside); tests/tools/exports_check.sh holds
# each deliverable to its map.
function(gw_export_map target map)
  target_link_options(${target} PRIVATE -Wl,--version-script=${map})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()

# gw_sources(VAR dir...) collects the C/C++ sources of the given subsystem folders.
function(gw_sources var)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND all ${found})
  endforeach()
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# gw_test_binary(name [LABEL label] DIRS dir... LIBS lib... [PROPERTIES prop value...])
# One GoogleTest binary per library; every test case becomes a CTest entry.
# PROPERTIES are added to every entry (e.g. a RESOURCE_LOCK on shared fixtures).
# Window tests sit in x11/ folders and go to the library's x11 binary instead
# (gw_x11_test_binary), which needs the shared X server; feed tests sit in
# feed/ folders and go to a binary of LABEL feed, which needs the shared feed
# server (CTest fixture feed, tests/support/feed_fixture.sh).
include(GoogleTest)
function(gw_test_binary name)
  cmake_parse_arguments(T "" "LABEL" "DIRS;LIBS;PROPERTIES" ${ARGN})
  set(srcs)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    # Tests that need an outside component live in a folder named for its
    # label; the other binaries leave those folders out.
    foreach(special x11 feed)
      if(T_LABEL STREQUAL special)
        list(FILTER found INCLUDE REGEX "/${special}/")
      else()
        list(FILTER found EXCLUDE REGEX "/${special}/")
      endif()
    endforeach()
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main gw_options)
  target_compile_definitions(${name} PRIVATE
    GW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GW_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(GW_SANITIZE)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/lsan_suppressions.cpp)
  endif()
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  set(extra)
  if(T_LABEL STREQUAL "x11")
    target_link_libraries(${name} PRIVATE gw_x11_support)
    # One server, one keyboard focus and one pointer: window tests take turns, so that no
    # test's window covers another's pixels or takes its XTest input.
    set(extra FIXTURES_REQUIRED x11 RESOURCE_LOCK x11_server
        ENVIRONMENT GW_X11_FIXTURE_DIR=${GW_X11_FIXTURE_DIR})
  elseif(T_LABEL STREQUAL "feed")
    set(extra FIXTURES_REQUIRED feed ENVIRONMENT GW_FEED_FIXTURE_DIR=${GW_FEED_FIXTURE_DIR})
  endif()
  # Sanitized code runs several times slower, and a machine shared with other builds
  # slows it several times again: the million-cell chains take minutes there.
  set(timeout 300)
  if(GW_SANITIZE)
    set(timeout 900)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${timeout} ${T_PROPERTIES} ${extra}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# gw_x11_test_binary(name DIRS dir... LIBS lib... [PROPERTIES ...]): the window
# tests of the x11/ folders under DIRS, labelled x11, run against the shared
# Xvfb server of the test tree (CTest fixture x11, started by
# tests/support/xvfb_fixture.sh). Tests reach it through tests/support/x11_fixture.h.
function(gw_x11_test_binary name)
  gw_test_binary(${name} LABEL x11 ${ARGN})
endfunction()
