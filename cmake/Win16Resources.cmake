# win16_add_resources(TARGET file.rc [INCLUDES dirs...])
#
# Compiles a resource script with win16-rc at build time (again whenever the script or a file it
# includes changes) and links the image into TARGET as a constant byte array. The generated source
# defines two accessors (see tools/rc/README.md):
#   extern "C" const unsigned char* win16_resources_<TARGET>(std::size_t* size);  // this target's image
#   extern "C" const unsigned char* win16_module_resources(std::size_t* size);    // fixed name per module
# Scripts always see the runtime's headers (${WIN16_INCLUDE_DIR}), so `#include "win16/constants.h"`
# and `#include <windows.h>` work.
function(win16_add_resources target script)
  cmake_parse_arguments(ARG "" "" "INCLUDES" ${ARGN})
  get_filename_component(script_path ${script} ABSOLUTE)
  string(MAKE_C_IDENTIFIER ${target} symbol)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(include_args)
  foreach(dir ${ARG_INCLUDES} ${WIN16_INCLUDE_DIR})
    get_filename_component(dir_path ${dir} ABSOLUTE)
    list(APPEND include_args -I ${dir_path})
  endforeach()
  add_custom_command(
    OUTPUT ${out}
    COMMAND $<TARGET_FILE:${WIN16_RC_TARGET}> ${include_args} --cpp ${out} --symbol ${symbol} --depfile ${out}.d ${script_path}
    DEPENDS ${WIN16_RC_TARGET} ${script_path}
    DEPFILE ${out}.d
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
