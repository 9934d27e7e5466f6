# gw_mox_modules(target SOURCES src.mox... [INCLUDES dir...]): compiles each
# macro module source with moxc into the assembler text of its image and adds
# it to the target. The files a source includes are followed through moxc's
# dependency file.
function(gw_mox_modules target)
  cmake_parse_arguments(M "" "" "SOURCES;INCLUDES" ${ARGN})
  set(includes)
  foreach(dir IN LISTS M_INCLUDES)
    list(APPEND includes -I ${dir})
  endforeach()
  foreach(src IN LISTS M_SOURCES)
    get_filename_component(name ${src} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/mox/${name}.s)
    set(dep ${CMAKE_CURRENT_BINARY_DIR}/mox/${name}.d)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/mox
      COMMAND moxc ${includes} -d ${dep} -o ${out} ${src}
      DEPENDS moxc ${src} DEPFILE ${dep}
      COMMENT "Compiling macro module ${name}")
    target_sources(${target} PRIVATE ${out})
    # The target's C++ options reach the assembler too, which clang would
    # report as unused.
    set_source_files_properties(${out} PROPERTIES
      COMPILE_OPTIONS "$<$<COMPILE_LANG_AND_ID:ASM,Clang>:-Wno-unused-command-line-argument>")
  endforeach()
endfunction()
